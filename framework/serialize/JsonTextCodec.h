#pragma once
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "engine/json/JsonDoc.h"
#include "engine/json/PlainJson.h"
#include "framework/serialize/FloatJsonConverter.h"
#include "framework/serialize/JsonSerializationException.h"
#include "framework/serialize/JsonTimeText.h"
#include "framework/serialize/WritablePropertiesOnlyResolver.h"

namespace carrom {

namespace jsontext_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};

template <class>
inline constexpr bool Unsupported = false;

// Where a value sits in the document, spelled out only for an error.
struct Path {
    const Path* parent = nullptr;
    std::string_view member;
    std::string key;
    size_t index = 0;
    enum class Kind { Root, Member, Index } kind = Kind::Root;

    std::string Text() const {
        std::string text = parent ? parent->Text() : std::string();
        switch (kind) {
            case Kind::Root:
                return text;
            case Kind::Index:
                return text + "[" + std::to_string(index) + "]";
            case Kind::Member:
                break;
        }
        std::string name = member.empty() ? key : std::string(member);
        return text.empty() ? name : text + "." + name;
    }
    static Path Member(const Path& parent, std::string_view name) { return {&parent, name, {}, 0, Kind::Member}; }
    static Path Key(const Path& parent, std::string key) { return {&parent, {}, std::move(key), 0, Kind::Member}; }
    static Path Index(const Path& parent, size_t index) { return {&parent, {}, {}, index, Kind::Index}; }
};

[[noreturn]] inline void Fail(const Path& path, std::string_view expected, const eng::JsonDoc& found) {
    std::string where = path.Text();
    std::string what = found.type_name();
    if (!found.is_null()) {
        std::string value = found.is_string() ? "\"" + found.get<std::string>() + "\"" : found.dump();
        if (value.size() > 64) value = value.substr(0, 61) + "...";
        what += " " + value;
    }
    throw JsonSerializationException("Error reading JSON at '" + (where.empty() ? std::string("(root)") : where) +
                                     "': expected " + std::string(expected) + ", found " + what);
}

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The value of the text's member that `name` reads, among a type's settable `names`. A text member
// goes to the type member of exactly its name, else to the first one of its name in another case; when
// several text members go to one type member, the last in the text wins.
inline const eng::JsonDoc* FindMember(const eng::JsonDoc& object, const std::vector<std::string>& names,
                                      std::string_view name) {
    const eng::JsonDoc* found = nullptr;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (key == name) {
            found = &it.value();
            continue;
        }
        if (!EqualsIgnoreCase(key, name)) continue;
        bool exactElsewhere = false;
        const std::string* firstLoose = nullptr;
        for (const auto& candidate : names) {
            if (candidate == key) exactElsewhere = true;
            if (!firstLoose && EqualsIgnoreCase(candidate, key)) firstLoose = &candidate;
        }
        if (!exactElsewhere && firstLoose && *firstLoose == name) found = &it.value();
    }
    return found;
}

// Doubles that have no digits go out as text, as floats do.
inline eng::JsonDoc WriteDouble(double value) {
    if (auto text = FloatJsonConverter::NonFiniteText(value); !text.empty()) return eng::JsonDoc(std::string(text));
    return eng::JsonDoc(value);
}

// A float that is not written with four decimals (a nullable one): the shortest text that reads back as
// the same float, so 0.1f is 0.1 and not 0.10000000149011612.
inline eng::JsonDoc WriteShortestFloat(float value) {
    if (!std::isfinite(value)) return WriteDouble(value);
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    double result = 0;
    std::from_chars(buffer, end, result);
    return eng::JsonDoc(result);
}

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>)
        return key;
    else if constexpr (std::is_enum_v<K>)
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    else if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool>)
        return std::to_string(key);
    else
        static_assert(Unsupported<K>, "dictionary keys are strings, integers or enumerations");
}

}  // namespace jsontext_detail

// The typed side of the wire format: objects to documents and back by the members their Fields visitor
// lists (settable ones only, see WritablePropertiesOnlyResolver).
//   bool, integers and enumerations as numbers; float through FloatJsonConverter (a nullable float is a
//   plain number); double as a number ("NaN", "Infinity", "-Infinity" as text); std::string; DateTime and
//   TimeSpan as JsonTimeText writes them; std::vector as an array; std::map as an object; std::optional
//   and std::shared_ptr empty as null; types with Fields as objects; a JsonDoc as it stands.
// Reading a type with Fields sets only the members the text holds (the others keep what the
// constructor gave them) and skips members the type lacks; names match exactly, else regardless of
// case. Arrays and objects replace a list's or a map's contents. Null empties an optional, a pointer, a
// string, a list or a map and resets an object to its constructor values; into a number, a bool, a float,
// a date or a duration it is an error. A value that does not fit its member throws
// JsonSerializationException naming the member.
class JsonTextCodec {
public:
    template <class T>
    static eng::JsonDoc Write(const T& value) {
        using namespace jsontext_detail;
        if constexpr (std::is_same_v<T, bool>) {
            return eng::JsonDoc(value);
        } else if constexpr (std::is_enum_v<T>) {
            return eng::JsonDoc(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_same_v<T, float>) {
            return FloatJsonConverter::WriteJson(value);
        } else if constexpr (std::is_same_v<T, double>) {
            return WriteDouble(value);
        } else if constexpr (std::is_integral_v<T>) {
            return eng::JsonDoc(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return eng::JsonDoc(value);
        } else if constexpr (std::is_same_v<T, eng::DateTime>) {
            return eng::JsonDoc(JsonTimeText::WriteDateTime(value));
        } else if constexpr (std::is_same_v<T, eng::TimeSpan>) {
            return eng::JsonDoc(JsonTimeText::WriteTimeSpan(value));
        } else if constexpr (std::is_same_v<T, eng::JsonDoc>) {
            return value;
        } else if constexpr (IsVector<T>::value) {
            eng::JsonDoc list = eng::JsonDoc::array();
            for (const auto& element : value) list.push_back(Write<typename T::value_type>(element));
            return list;
        } else if constexpr (IsMap<T>::value) {
            eng::JsonDoc object = eng::JsonDoc::object();
            for (const auto& [key, element] : value) object[KeyText(key)] = Write(element);
            return object;
        } else if constexpr (IsOptional<T>::value) {
            if (!value) return eng::JsonDoc(nullptr);
            if constexpr (std::is_same_v<typename T::value_type, float>)
                return WriteShortestFloat(*value);
            else
                return Write(*value);
        } else if constexpr (IsSharedPtr<T>::value) {
            return value ? Write(*value) : eng::JsonDoc(nullptr);
        } else if constexpr (eng::HasJsonFields<T>) {
            // The visitor is declared non-const for both directions; writing only reads the members.
            T& members = const_cast<T&>(value);
            eng::JsonDoc object = eng::JsonDoc::object();
            Writer writer{object};
            members.Fields(writer);
            return object;
        } else {
            static_assert(Unsupported<T>, "no wire form for this type: give it a Fields visitor");
        }
    }

    template <class T>
    static void Read(T& target, const eng::JsonDoc& json) {
        Read(target, json, jsontext_detail::Path{});
    }

private:
    template <class T>
    static void Read(T& target, const eng::JsonDoc& json, const jsontext_detail::Path& path) {
        using namespace jsontext_detail;
        if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean()) Fail(path, "true or false", json);
            target = json.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            target = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(json, path));
        } else if constexpr (std::is_same_v<T, float>) {
            auto value = FloatJsonConverter::ReadJson(json);
            if (!value) Fail(path, "a float", json);
            target = *value;
        } else if constexpr (std::is_same_v<T, double>) {
            std::optional<double> value;
            if (json.is_number())
                value = json.get<double>();
            else if (json.is_string())
                value = FloatJsonConverter::ParseDouble(json.get_ref<const std::string&>());
            if (!value) Fail(path, "a number", json);
            target = *value;
        } else if constexpr (std::is_integral_v<T>) {
            target = ReadInteger<T>(json, path);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (json.is_null())
                target.clear();
            else if (json.is_string())
                target = json.get<std::string>();
            else
                Fail(path, "a string", json);
        } else if constexpr (std::is_same_v<T, eng::DateTime>) {
            std::optional<eng::DateTime> value;
            if (json.is_string()) value = JsonTimeText::ParseDateTime(json.get_ref<const std::string&>());
            if (!value) Fail(path, "a date and time", json);
            target = *value;
        } else if constexpr (std::is_same_v<T, eng::TimeSpan>) {
            std::optional<eng::TimeSpan> value;
            if (json.is_string()) value = JsonTimeText::ParseTimeSpan(json.get_ref<const std::string&>());
            if (!value) Fail(path, "a duration", json);
            target = *value;
        } else if constexpr (std::is_same_v<T, eng::JsonDoc>) {
            target = json;
        } else if constexpr (IsVector<T>::value) {
            if (json.is_null()) {
                target.clear();
                return;
            }
            if (!json.is_array()) Fail(path, "an array", json);
            T list;
            list.reserve(json.size());
            for (size_t i = 0; i < json.size(); ++i) {
                typename T::value_type element{};
                Read(element, json[i], Path::Index(path, i));
                list.push_back(std::move(element));
            }
            target = std::move(list);
        } else if constexpr (IsMap<T>::value) {
            if (json.is_null()) {
                target.clear();
                return;
            }
            if (!json.is_object()) Fail(path, "an object", json);
            T map;
            for (auto it = json.begin(); it != json.end(); ++it) {
                typename T::mapped_type element{};
                Path at = Path::Key(path, it.key());
                Read(element, it.value(), at);
                map.insert_or_assign(ReadKey<typename T::key_type>(it.key(), at), std::move(element));
            }
            target = std::move(map);
        } else if constexpr (IsOptional<T>::value) {
            if (json.is_null()) {
                target.reset();
                return;
            }
            if (!target) target.emplace();
            Read(*target, json, path);
        } else if constexpr (IsSharedPtr<T>::value) {
            if (json.is_null()) {
                target.reset();
                return;
            }
            if (!target) target = std::make_shared<typename T::element_type>();
            Read(*target, json, path);
        } else if constexpr (eng::HasJsonFields<T>) {
            if (json.is_null()) {
                // A type with const members cannot be put back; it keeps what it holds.
                if constexpr (std::is_move_assignable_v<T>) target = T{};
                return;
            }
            if (!json.is_object()) Fail(path, "an object", json);
            std::vector<std::string> names = WritablePropertiesOnlyResolver::CreateProperties(target);
            Reader reader{json, names, path};
            target.Fields(reader);
            // The same after-read step as the save reader's: what a type caps or rebuilds from a save it
            // caps or rebuilds from the wire too.
            if constexpr (requires { target.OnAfterDeserialize(); }) target.OnAfterDeserialize();
        } else {
            static_assert(Unsupported<T>, "no wire form for this type: give it a Fields visitor");
        }
    }

    template <class T>
    static T ReadInteger(const eng::JsonDoc& json, const jsontext_detail::Path& path) {
        using jsontext_detail::Fail;
        if (json.is_number_unsigned()) {
            auto value = json.get<uint64_t>();
            if (value > static_cast<uint64_t>(std::numeric_limits<T>::max())) Fail(path, "a smaller integer", json);
            return static_cast<T>(value);
        }
        if (json.is_number_integer()) {
            auto value = json.get<int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (value < 0 || static_cast<uint64_t>(value) > std::numeric_limits<T>::max())
                    Fail(path, "an integer in range", json);
            } else {
                if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
                    Fail(path, "an integer in range", json);
            }
            return static_cast<T>(value);
        }
        if (json.is_number_float()) {
            // 3.0 is a fine integer; 3.5 is not.
            double value = json.get<double>();
            double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
            double lowest = std::is_signed_v<T> ? -limit : 0.0;
            if (std::trunc(value) != value || value < lowest || value >= limit) Fail(path, "an integer", json);
            return static_cast<T>(value);
        }
        Fail(path, "an integer", json);
    }

    template <class K>
    static K ReadKey(const std::string& key, const jsontext_detail::Path& path) {
        if constexpr (std::is_same_v<K, std::string>) {
            return key;
        } else {
            using Raw = std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>, std::type_identity<K>>;
            typename Raw::type value{};
            auto [ptr, error] = std::from_chars(key.data(), key.data() + key.size(), value);
            if (error != std::errc() || ptr != key.data() + key.size())
                jsontext_detail::Fail(path, "an integer key", eng::JsonDoc(key));
            return static_cast<K>(value);
        }
    }

    struct Writer {
        eng::JsonDoc& object;
        template <class M, class... Extra>
        void operator()(std::string_view name, M& member, Extra&&...) {
            if constexpr (WritablePropertiesOnlyResolver::IsSettable<M, Extra...>())
                object[std::string(name)] = Write<M>(member);
        }
    };

    struct Reader {
        const eng::JsonDoc& object;
        const std::vector<std::string>& names;
        const jsontext_detail::Path& path;
        template <class M, class... Extra>
        void operator()(std::string_view name, M& member, Extra&&...) {
            if constexpr (WritablePropertiesOnlyResolver::IsSettable<M, Extra...>()) {
                if (const eng::JsonDoc* value = jsontext_detail::FindMember(object, names, name))
                    Read(member, *value, jsontext_detail::Path::Member(path, name));
            }
        }
    };
};

}  // namespace carrom
