#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/json/JsonDoc.h"

namespace eng {

// Deeper than any document the game writes, shallow enough that every recursive walk over a document
// (copying, writing, reading into types) stays far from the end of the stack.
inline constexpr int MaxJsonDepth = 256;

namespace jsonread_detail {

// Builds the document from the parser's events without recursion, refusing nesting beyond the limit.
// The library's own builder looks every member up in its ordered object, which is quadratic in the
// member count; this one indexes large objects.
class Builder {
public:
    using string_t = JsonDoc::string_t;
    using number_integer_t = JsonDoc::number_integer_t;
    using number_unsigned_t = JsonDoc::number_unsigned_t;
    using number_float_t = JsonDoc::number_float_t;
    using binary_t = JsonDoc::binary_t;

    explicit Builder(JsonDoc& root, int maxDepth) : _root(root), _maxDepth(maxDepth) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(number_integer_t value) { return Put(value); }
    bool number_unsigned(number_unsigned_t value) { return Put(value); }
    bool number_float(number_float_t value, const string_t&) { return Put(value); }
    bool string(string_t& value) { return Put(std::move(value)); }
    bool binary(binary_t& value) { return Put(JsonDoc::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(JsonDoc::object()); }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(JsonDoc::array()); }
    bool end_array() { return Close(); }

    bool key(string_t& name) {
        auto& members = Members(*_open.back());
        auto& index = _indexes.back();
        // A repeated member keeps its first place and takes the last value, as the document type does.
        // Small objects are searched; large ones get an index, so reading stays linear in the members.
        if (index) {
            auto [at, added] = index->try_emplace(name, members.size());
            if (!added) {
                _slot = &members[at->second].second;
                return true;
            }
        } else {
            for (auto& member : members)
                if (member.first == name) {
                    _slot = &member.second;
                    return true;
                }
            if (members.size() + 1 >= IndexFrom) {
                index = std::make_unique<Index>();
                index->reserve(members.size() * 2 + 1);
                for (size_t i = 0; i < members.size(); ++i) index->emplace(members[i].first, i);
                index->emplace(name, members.size());
            }
        }
        members.emplace_back(std::move(name), nullptr);
        _slot = &members.back().second;
        return true;
    }

    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        throw error;
    }

    bool TooDeep() const { return _tooDeep; }

private:
    using MemberList = std::vector<std::pair<const std::string, JsonDoc>>;
    using Index = std::unordered_map<std::string, size_t>;
    static constexpr size_t IndexFrom = 32;

    static MemberList& Members(JsonDoc& object) {
        // The ordered object is a vector of members: appended to directly, looked up by the builder.
        return static_cast<MemberList&>(object.get_ref<JsonDoc::object_t&>());
    }

    template <class Value>
    JsonDoc* Place(Value&& value) {
        if (_open.empty()) {
            _root = JsonDoc(std::forward<Value>(value));
            return &_root;
        }
        JsonDoc& parent = *_open.back();
        if (parent.is_array()) {
            auto& list = parent.get_ref<JsonDoc::array_t&>();
            list.emplace_back(std::forward<Value>(value));
            return &list.back();
        }
        *_slot = JsonDoc(std::forward<Value>(value));
        return _slot;
    }

    template <class Value>
    bool Put(Value&& value) {
        Place(std::forward<Value>(value));
        return true;
    }

    bool Open(JsonDoc container) {
        if (static_cast<int>(_open.size()) >= _maxDepth) {
            _tooDeep = true;
            return false;
        }
        _open.push_back(Place(std::move(container)));
        _indexes.emplace_back();
        return true;
    }

    bool Close() {
        _open.pop_back();
        _indexes.pop_back();
        return true;
    }

    JsonDoc& _root;
    int _maxDepth;
    std::vector<JsonDoc*> _open;
    std::vector<std::unique_ptr<Index>> _indexes;  // one per open container, made once an object grows
    JsonDoc* _slot = nullptr;
    bool _tooDeep = false;
};

}  // namespace jsonread_detail

// Reads a JSON text into a document, like JsonDoc::parse but refusing one nested deeper than
// `maxDepth` arrays and objects. Throws JsonDoc::parse_error for malformed or too deeply nested text.
inline JsonDoc ReadJson(std::string_view text, bool ignoreComments = false, int maxDepth = MaxJsonDepth) {
    JsonDoc root;
    jsonread_detail::Builder builder(root, maxDepth);
    bool complete = JsonDoc::sax_parse(text, &builder, JsonDoc::input_format_t::json, true, ignoreComments);
    if (!complete) {
        if (builder.TooDeep())
            throw JsonDoc::parse_error::create(
                113, 0, "the document is nested deeper than " + std::to_string(maxDepth) + " levels", nullptr);
        throw JsonDoc::parse_error::create(101, 0, "the document is incomplete", nullptr);
    }
    return root;
}

}  // namespace eng
