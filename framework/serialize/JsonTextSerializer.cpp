/*
 * Turns documents into text and back by running a caller's callback between the JSON layer and the
 * log. Reading parses the text first and hands the document to the callback; writing lets the
 * callback build the document, then dumps it. Both callbacks run inside the try block, so the JSON
 * errors they raise are logged too.
 */
#include "framework/serialize/JsonTextSerializer.h"

#include <string>

#include "engine/json/JsonRead.h"
#include "engine/log/Log.h"
#include "framework/serialize/JsonSerializationException.h"

namespace carrom {
namespace {

bool IsBlank(std::string_view text) {
    // Holds for an empty text as well, since the search then finds nothing.
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

void LogError(std::string_view operation, const std::exception& error) {
    eng::EngineLog::Error("JsonTextSerializer: " + std::string(operation) + " failed: " + eng::ExceptionText(error));
}

}  // namespace

void JsonTextSerializer::DeserializeDocument(std::string_view text,
                                             const std::function<void(const eng::JsonDoc&)>& read) const {
    try {
        // A text with nothing in it describes no object, as does null. Server answers are outside input:
        // the depth-limited reader keeps a hostile nesting from exhausting the stack.
        if (IsBlank(text)) return;
        eng::JsonDoc document = eng::ReadJson(text, true);
        if (document.is_null()) return;
        read(document);
    } catch (const eng::JsonDoc::exception& error) {
        LogError("Deserialize", error);
        // A bare throw passes on the original exception with its own type, so callers can still
        // tell the two kinds apart.
        throw;
    } catch (const JsonSerializationException& error) {
        LogError("Deserialize", error);
        throw;
    }
}

std::string JsonTextSerializer::SerializeDocument(const std::function<eng::JsonDoc()>& write) const {
    try {
        return write().dump(Indentation, ' ', false, eng::JsonDoc::error_handler_t::strict);
    } catch (const eng::JsonDoc::exception& error) {
        LogError("Serialize", error);
        throw;
    } catch (const JsonSerializationException& error) {
        LogError("Serialize", error);
        throw;
    }
}

}  // namespace carrom
