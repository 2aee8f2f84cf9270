#pragma once
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/json/JsonDoc.h"
#include "engine/json/JsonRead.h"
#include "engine/reactive/ReactiveProperty.h"

namespace eng {

// A text that does not fit the type it is read into; says which member.
class PlainJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace plainjson_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsReactive : std::false_type {};
template <class T>
struct IsReactive<ReactiveProperty<T>> : std::true_type {};

template <class>
inline constexpr bool Unsupported = false;

// Where a value sits in the document, kept as a chain on the stack and spelled out only for an error.
struct Path {
    const Path* parent = nullptr;
    std::string_view member;
    size_t index = 0;
    bool isIndex = false;

    std::string Text() const {
        std::string text = parent ? parent->Text() : std::string();
        if (isIndex) return text + "[" + std::to_string(index) + "]";
        if (member.empty()) return text;
        return text.empty() ? std::string(member) : text + "." + std::string(member);
    }
};

[[noreturn]] inline void Fail(const Path& path, std::string_view expected, const JsonDoc& found) {
    std::string where = path.Text();
    throw PlainJsonError("JSON member '" + (where.empty() ? std::string("(root)") : where) + "': expected " +
                         std::string(expected) + ", found " + found.type_name());
}

// A float written as the shortest text that reads back as the same float (0.1f as 0.1, not
// 0.10000000149011612), held as the double of that text.
inline double ShortestDouble(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    double result = 0;
    std::from_chars(buffer, end, result);
    return result;
}

}  // namespace plainjson_detail

// A visitor that does nothing, to ask whether a type declares its fields.
struct PlainJsonProbe {
    template <class M, class... Extra>
    void operator()(std::string_view, M&, Extra&&...) {}
};

// Declared through `template <class V> void Fields(V& v) { v("name", member); ... }`.
template <class T>
concept HasJsonFields = requires(T& value, PlainJsonProbe& probe) {
    value.Fields(probe);
};

// The plain-data JSON of saves: the members a type declares through its Fields visitor, in declaration
// order; nested declared types as objects, vectors as arrays, enums as integers, floats as plain numbers,
// reactive values as {"value": ...}, an empty optional as null. Types may add OnBeforeSerialize() and
// OnAfterDeserialize(), called around writing and reading.
// Reading overlays: members present in the text are set, the rest keep their values; members the type
// lacks are skipped. A text that is malformed or does not fit the type changes nothing and throws.
class PlainJson {
public:
    template <class T>
    static std::string ToJson(const T& value, int indent = -1) {
        // A stray invalid byte in a name must not make the whole save unwritable.
        return ToDocument(value).dump(indent, ' ', false, JsonDoc::error_handler_t::replace);
    }

    template <class T>
    static JsonDoc ToDocument(const T& value) {
        return Write(value);
    }

    // An empty text changes nothing. Throws nlohmann's parse_error for malformed text (or text nested
    // deeper than MaxJsonDepth), PlainJsonError for a value that does not fit its member; either way
    // `target` is unchanged.
    template <class T>
    static void FromJsonOverwrite(T& target, std::string_view text) {
        if (text.empty()) return;
        Overwrite(target, ReadJson(text));
    }

    template <class T>
    static void Overwrite(T& target, const JsonDoc& document) {
        static_assert(HasJsonFields<T>, "the root of a plain-data document is a type with Fields");
        plainjson_detail::Path root;
        // Read once into a scratch object: only a document that fits completely reaches the target, and
        // the target's reactive values notify only for a read that succeeds.
        if constexpr (std::is_default_constructible_v<T>) {
            T scratch{};
            Read(scratch, document, root);
        } else if constexpr (std::is_copy_constructible_v<T>) {
            T scratch(target);
            Read(scratch, document, root);
        }
        Read(target, document, root);
    }

private:
    template <class T>
    static JsonDoc Write(const T& value) {
        using namespace plainjson_detail;
        if constexpr (std::is_same_v<T, bool>) {
            return JsonDoc(value);
        } else if constexpr (std::is_enum_v<T>) {
            return JsonDoc(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_integral_v<T>) {
            return JsonDoc(value);
        } else if constexpr (std::is_same_v<T, float>) {
            return JsonDoc(ShortestDouble(value));
        } else if constexpr (std::is_same_v<T, double>) {
            return JsonDoc(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return JsonDoc(value);
        } else if constexpr (std::is_same_v<T, DateTime>) {
            // Ticks and kind in one number, as the dated saves keep them.
            return JsonDoc(value.Packed());
        } else if constexpr (IsVector<T>::value) {
            JsonDoc list = JsonDoc::array();
            for (const auto& element : value) list.push_back(Write<typename T::value_type>(element));
            return list;
        } else if constexpr (IsOptional<T>::value) {
            return value ? Write(*value) : JsonDoc(nullptr);
        } else if constexpr (IsReactive<T>::value) {
            JsonDoc object = JsonDoc::object();
            object["value"] = Write(value.Value());
            return object;
        } else if constexpr (HasJsonFields<T>) {
            // The visitor is declared non-const for both directions; writing only reads the members.
            T& members = const_cast<T&>(value);
            if constexpr (requires { members.OnBeforeSerialize(); }) members.OnBeforeSerialize();
            JsonDoc object = JsonDoc::object();
            Writer writer{object};
            members.Fields(writer);
            return object;
        } else {
            static_assert(Unsupported<T>, "no plain-data JSON form for this type: give it a Fields visitor");
        }
    }

    template <class T>
    static void Read(T& target, const JsonDoc& json, const plainjson_detail::Path& path) {
        using namespace plainjson_detail;
        if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean()) Fail(path, "true or false", json);
            target = json.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            Read(raw, json, path);
            target = static_cast<T>(raw);
        } else if constexpr (std::is_integral_v<T>) {
            target = ReadInteger<T>(json, path);
        } else if constexpr (std::is_floating_point_v<T>) {
            // Not-a-number and infinities are written as null: read them back as not-a-number.
            if (json.is_null())
                target = std::numeric_limits<T>::quiet_NaN();
            else if (json.is_number())
                target = static_cast<T>(json.get<double>());
            else
                Fail(path, "a number", json);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!json.is_string()) Fail(path, "a string", json);
            target = json.get<std::string>();
        } else if constexpr (std::is_same_v<T, DateTime>) {
            int64_t packed = ReadInteger<int64_t>(json, path);
            DateTime value = DateTime::FromPacked(packed);
            if (value.Ticks() > DateTime::MaxTicks) Fail(path, "a date and time", json);
            target = value;
        } else if constexpr (IsVector<T>::value) {
            if (!json.is_array()) Fail(path, "an array", json);
            T list;
            list.reserve(json.size());
            for (size_t i = 0; i < json.size(); ++i) {
                typename T::value_type element{};
                Read(element, json[i], Path{&path, {}, i, true});
                list.push_back(std::move(element));
            }
            target = std::move(list);
        } else if constexpr (IsOptional<T>::value) {
            if (json.is_null()) {
                target.reset();
            } else {
                typename T::value_type value = target ? *target : typename T::value_type{};
                Read(value, json, path);
                target = std::move(value);
            }
        } else if constexpr (IsReactive<T>::value) {
            if (!json.is_object()) Fail(path, "an object with \"value\"", json);
            auto it = json.find("value");
            if (it == json.end()) return;
            auto value = target.Value();
            Read(value, *it, Path{&path, "value"});
            if constexpr (std::equality_comparable<decltype(value)>)
                target.SetValue(value);
            else
                target.SetValueAndForceNotify(value);
        } else if constexpr (HasJsonFields<T>) {
            if (!json.is_object()) Fail(path, "an object", json);
            Reader reader{json, path};
            target.Fields(reader);
            if constexpr (requires { target.OnAfterDeserialize(); }) target.OnAfterDeserialize();
        } else {
            static_assert(Unsupported<T>, "no plain-data JSON form for this type: give it a Fields visitor");
        }
    }

    template <class T>
    static T ReadInteger(const JsonDoc& json, const plainjson_detail::Path& path) {
        using plainjson_detail::Fail;
        if (json.is_number_unsigned()) {
            auto value = json.get<uint64_t>();
            if (value > static_cast<uint64_t>(std::numeric_limits<T>::max())) Fail(path, "a smaller number", json);
            return static_cast<T>(value);
        }
        if (json.is_number_integer()) {
            auto value = json.get<int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (value < 0) Fail(path, "a number not below 0", json);
                if (static_cast<uint64_t>(value) > std::numeric_limits<T>::max()) Fail(path, "a smaller number", json);
            } else {
                if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
                    Fail(path, "a number in range", json);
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

    struct Writer {
        JsonDoc& object;
        template <class M, class... Extra>
        void operator()(std::string_view name, const M& member, Extra&&...) {
            object[std::string(name)] = Write(member);
        }
    };

    struct Reader {
        const JsonDoc& object;
        const plainjson_detail::Path& path;
        template <class M, class... Extra>
        void operator()(std::string_view name, M& member, Extra&&...) {
            auto it = object.find(name);
            if (it != object.end()) Read(member, *it, plainjson_detail::Path{&path, name});
        }
    };
};

}  // namespace eng
