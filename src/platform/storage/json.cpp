// Non-throwing JSON parse and dump.
#include "platform/storage/json.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {
namespace {

// The deepest nesting of arrays and objects, counted over the text without building anything;
// stops once past `limit`.
int nestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        // Brackets inside a string literal are text, not nesting: ["[{"] has depth 1. The escape
        // flag keeps \" from ending the string early and lets \\" end it.
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Records each new maximum as it is reached, and leaves the loop at limit + 1, so the
            // caller's comparison holds without scanning the rest.
            if (++depth > deepest && (deepest = depth) > limit) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Builds the document as nlohmann's own parser would (a repeated key keeps its first place and
// takes the last value), but finds repeated keys through an index once an object has a few:
// the ordered object looks keys up by walking its list, so the plain parser takes time with the
// square of an object's keys (minutes for a few hundred thousand).
class DocumentBuilder {
public:
    explicit DocumentBuilder(std::string* error) : error_(error) {}

    Json take() { return std::move(root_); }

    bool null() { return put(Json(nullptr)); }
    bool boolean(bool value) { return put(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return put(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return put(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return put(Json(value)); }
    bool string(Json::string_t& value) { return put(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(Json::string_t& key) {
        frames_.back().key = std::move(key);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        if (error_) *error_ = e.what();
        return false;
    }

private:
    using Fields = Json::object_t::Container;
    // Below this many keys a walk of the object is as quick as an index.
    static constexpr std::size_t kIndexFrom = 16;

    struct Frame {
        Json* value;
        std::string key;
        std::unique_ptr<std::unordered_map<std::string, std::size_t>> index;
    };

    // Places the value where the parse stands; returns where it went.
    Json* place(Json value) {
        if (frames_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& frame = frames_.back();
        if (frame.value->is_array()) {
            Json::array_t& array = frame.value->get_ref<Json::array_t&>();
            array.push_back(std::move(value));
            return &array.back();
        }
        // The ordered object is a list underneath; it is filled as one.
        Fields& object = frame.value->get_ref<Json::object_t&>();
        if (std::optional<std::size_t> at = find(frame, object)) {
            object[*at].second = std::move(value);
            return &object[*at].second;
        }
        if (frame.index) frame.index->emplace(frame.key, object.size());
        // Straight onto the list: the key is known to be new.
        object.emplace_back(std::move(frame.key), std::move(value));
        if (!frame.index && object.size() >= kIndexFrom) {
            frame.index = std::make_unique<std::unordered_map<std::string, std::size_t>>();
            for (std::size_t i = 0; i < object.size(); ++i) frame.index->emplace(object[i].first, i);
        }
        return &object.back().second;
    }

    static std::optional<std::size_t> find(const Frame& frame, const Fields& object) {
        if (frame.index) {
            auto it = frame.index->find(frame.key);
            if (it == frame.index->end()) return std::nullopt;
            return it->second;
        }
        for (std::size_t i = 0; i < object.size(); ++i)
            if (object[i].first == frame.key) return i;
        return std::nullopt;
    }

    bool put(Json value) {
        place(std::move(value));
        return true;
    }
    bool open(Json container) {
        frames_.push_back({place(std::move(container)), {}, nullptr});
        return true;
    }
    bool close() {
        frames_.pop_back();
        return true;
    }

    std::string* error_;
    Json root_;
    std::vector<Frame> frames_;
};

}  // namespace

void appendField(Json& object, std::string key, Json value) {
    if (!object.is_object()) object = Json::object();
    Json::object_t::Container& fields = object.get_ref<Json::object_t&>();
    fields.emplace_back(std::move(key), std::move(value));
}

std::string byteSizeText(size_t bytes) {
    constexpr size_t mb = size_t{1} << 20;
    // Just whole megabytes are shortened: 67108864 gives "64 MB", while 1572864 (one and a half)
    // stays "1572864 bytes".
    if (bytes >= mb && bytes % mb == 0) return std::to_string(bytes / mb) + " MB";
    return std::to_string(bytes) + " bytes";
}

std::optional<Json> parseJson(std::string_view text, std::string* error, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) {
        if (error) *error = "larger than " + byteSizeText(limits.maxBytes);
        return std::nullopt;
    }
    if (nestingDepth(text, limits.maxDepth) > limits.maxDepth) {
        if (error) *error = "nested deeper than " + std::to_string(limits.maxDepth);
        return std::nullopt;
    }
    try {
        DocumentBuilder builder(error);
        if (!Json::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
        return builder.take();
    } catch (const Json::exception& e) {
        if (error) *error = e.what();
    } catch (const std::exception& e) {  // allocation failure and the like
        if (error) *error = e.what();
    }
    return std::nullopt;
}

std::string dumpJson(const Json& document, int indent) {
    try {
        return document.dump(indent, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception&) {
        // Empty text can only mean failure here, because even a null document dumps to "null".
        return {};
    }
}

}  // namespace platform
