// XML property lists read into Values and written back. Every way a list
// can be wrong ends in an error that says where and why, never in a crash.
#include <pugixml.hpp>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/files/FileUtils.h"

namespace engine {

namespace {

// By default pugixml drops whitespace-only text. The extra flag keeps it where it is the only
// child of its element, so a <string> holding two spaces reads back as two spaces, while the
// indentation between elements still disappears.
constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_ws_pcdata_single;

// An empty string counts as blank. elements() needs this test because kParseFlags keeps the line
// break in a <dict> that holds nothing else.
bool isBlank(const char* s) {
    for (; *s; ++s)
        if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r') return false;
    return true;
}

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Walks the pugixml tree recursively and builds Values: value() picks by tag, and dict() and
// array() call it again for their contents. The methods returning bool give false on failure with
// the reason in error_, so a caller just passes false upwards.
class Reader {
public:
    explicit Reader(const std::string& xml) : xml_(xml) {}

    bool fail(pugi::xml_node where, const std::string& why) {
        // The first error is kept, so the innermost cause survives while the recursion unwinds.
        // The false return lets callers write "return fail(...)".
        if (error_.empty()) error_ = "line " + std::to_string(lineAt(where.offset_debug())) + ": " + why;
        return false;
    }
    bool failAt(ptrdiff_t offset, const std::string& why) {
        error_ = "line " + std::to_string(lineAt(offset)) + ": " + why;
        return false;
    }
    const std::string& error() const { return error_; }

    // The text inside a leaf element; fails when it holds elements.
    bool leafText(pugi::xml_node node, std::string& text) {
        text.clear();
        // Text can arrive in several pieces, for example around a CDATA section or a skipped
        // comment, so the pieces are joined. An element without children gives an empty string.
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                text += child.value();
            } else if (child.type() == pugi::node_element) {
                return fail(child, "<" + std::string(node.name()) + "> holds an element <" + child.name() + ">");
            }
        }
        return true;
    }

    // The top value has depth 1 and each container adds one, leaves included. With a limit of 128,
    // a string inside 127 nested arrays sits at depth 128 and is read; one more array around it is
    // refused.
    bool value(pugi::xml_node node, int depth, Value& out) {
        if (depth > Plist::kMaxDepth)
            return fail(node, "nested deeper than " + std::to_string(Plist::kMaxDepth) + " levels");
        const std::string tag = node.name();
        if (tag == "dict") return dict(node, depth, out);
        if (tag == "array") return array(node, depth, out);
        if (tag == "true" || tag == "false") {
            // The text of a <true/> or <false/> is discarded, but leafText still rejects an
            // element nested inside.
            std::string ignored;
            if (!leafText(node, ignored)) return false;
            out = Value(tag == "true");
            return true;
        }
        std::string text;
        if (tag == "string" || tag == "date" || tag == "data") {
            if (!leafText(node, text)) return false;
            // Whitespace is part of a string's value, but only layout around a date or data, so
            // just the latter two are trimmed.
            out = Value(tag == "string" ? text : trim(text));
            return true;
        }
        if (tag == "integer") {
            if (!leafText(node, text)) return false;
            text = trim(text);
            char* end = nullptr;
            // strtoll reports overflow through errno but does not reset it on success, so a stale
            // ERANGE would reject a good number.
            errno = 0;
            long long v = std::strtoll(text.c_str(), &end, 10);
            // The empty test is needed: on "" strtoll returns 0 with end at the terminator, which
            // looks like a full match. "12" passes, while "12a" stops at the 'a' and "2.5" at the
            // point, so both are refused.
            if (text.empty() || *end != '\0') return fail(node, "<integer> holds \"" + text + "\", not a whole number");
            if (errno == ERANGE) return fail(node, "<integer> " + text + " is out of range");
            out = Value(static_cast<int64_t>(v));
            return true;
        }
        if (tag == "real") {
            if (!leafText(node, text)) return false;
            text = trim(text);
            char* end = nullptr;
            double v = std::strtod(text.c_str(), &end);
            if (text.empty() || *end != '\0') return fail(node, "<real> holds \"" + text + "\", not a number");
            out = Value(v);
            return true;
        }
        if (tag == "key") return fail(node, "<key> outside a dictionary");
        return fail(node, "unknown element <" + tag + ">");
    }

    // The element children of a container; stray text is an error.
    bool elements(pugi::xml_node node, std::vector<pugi::xml_node>& out) {
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_element) {
                out.push_back(child);
            } else if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
                       !isBlank(child.value())) {
                return fail(child, "stray text \"" + trim(child.value()) + "\" in <" + node.name() + ">");
            }
        }
        return true;
    }

    // Children must alternate key, value, so the loop steps by two and expects a <key> at every
    // even index. An empty dictionary gives an empty map.
    bool dict(pugi::xml_node node, int depth, Value& out) {
        std::vector<pugi::xml_node> children;
        if (!elements(node, children)) return false;
        ValueMap map;
        for (size_t i = 0; i < children.size(); i += 2) {
            pugi::xml_node keyNode = children[i];
            if (std::string(keyNode.name()) != "key")
                return fail(keyNode, "<" + std::string(keyNode.name()) + "> in a dictionary has no key");
            std::string key;
            if (!leafText(keyNode, key)) return false;
            // Two keys in a row mean the first lacks a value. For key a, key b, string x, the
            // check at i = 0 sees a <key> at index 1 and reports "a", rather than pairing it
            // wrongly.
            if (i + 1 == children.size() || std::string(children[i + 1].name()) == "key")
                return fail(keyNode, "key \"" + key + "\" has no value");
            Value v;
            if (!value(children[i + 1], depth + 1, v)) return false;
            // When a key is repeated, the last value replaces the earlier one.
            map[key] = std::move(v);
        }
        out = Value(std::move(map));
        return true;
    }

    bool array(pugi::xml_node node, int depth, Value& out) {
        std::vector<pugi::xml_node> children;
        if (!elements(node, children)) return false;
        ValueVector items;
        items.reserve(children.size());
        for (pugi::xml_node child : children) {
            Value v;
            // One bad item fails the whole array; out is assigned only after every item was read.
            if (!value(child, depth + 1, v)) return false;
            items.push_back(std::move(v));
        }
        out = Value(std::move(items));
        return true;
    }

private:
    int lineAt(ptrdiff_t offset) const {
        if (offset < 0) return 1;
        size_t end = std::min(static_cast<size_t>(offset), xml_.size());
        int line = 1;
        for (size_t i = 0; i < end; ++i)
            if (xml_[i] == '\n') ++line;
        return line;
    }

    // Held by reference, so the text must outlive the Reader.
    const std::string& xml_;
    std::string error_;
};

void escapeInto(std::string& out, const std::string& text) {
    // The unsigned type matters: where char is signed, UTF-8 bytes from 0x80 up would be negative
    // and fall under the c < 0x20 test. As it is, they are copied unchanged.
    for (unsigned char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\t':
            case '\n':
                out += static_cast<char>(c);
                break;
            default:
                // A reader normalises raw carriage returns; other control characters are not XML text.
                if (c < 0x20)
                    out += "&#" + std::to_string(c) + ";";
                else
                    out += static_cast<char>(c);
        }
    }
}

// Recursive, one tab per level. Strings and keys are written without padding because the reader
// would take it as part of the text.
void writeValue(std::string& out, const Value& v, int indent) {
    out.append(static_cast<size_t>(indent), '\t');
    switch (v.getType()) {
        case Value::Type::Null:
            out += "<string></string>\n";
            return;
        case Value::Type::Bool:
            out += v.asBool() ? "<true/>\n" : "<false/>\n";
            return;
        case Value::Type::Integer:
            out += "<integer>" + std::to_string(v.asInt64()) + "</integer>\n";
            return;
        case Value::Type::Real:
            // The non-finite names from asString, such as "+infinity", are ones strtod accepts, so
            // these reals can be read back too.
            out += "<real>" + v.asString() + "</real>\n";
            return;
        case Value::Type::String:
            out += "<string>";
            escapeInto(out, v.asString());
            out += "</string>\n";
            return;
        case Value::Type::Vector:
            if (v.asValueVector().empty()) {
                out += "<array/>\n";
                return;
            }
            out += "<array>\n";
            for (const Value& item : v.asValueVector()) writeValue(out, item, indent + 1);
            out.append(static_cast<size_t>(indent), '\t');
            out += "</array>\n";
            return;
        case Value::Type::Map:
            if (v.asValueMap().empty()) {
                out += "<dict/>\n";
                return;
            }
            out += "<dict>\n";
            // ValueMap is ordered by key, so equal dictionaries give the same text whatever the
            // insertion order.
            for (const auto& [key, item] : v.asValueMap()) {
                out.append(static_cast<size_t>(indent) + 1, '\t');
                out += "<key>";
                escapeInto(out, key);
                out += "</key>\n";
                writeValue(out, item, indent + 1);
            }
            out.append(static_cast<size_t>(indent), '\t');
            out += "</dict>\n";
            return;
    }
}

}  // namespace

bool Plist::parse(const std::string& xml, Value& out, std::string& error) {
    pugi::xml_document doc;
    Reader reader(xml);
    // load_buffer parses its own copy, leaving xml intact for the Reader to count lines in.
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size(), kParseFlags);
    if (!result) {
        reader.failAt(result.offset, std::string("not well-formed XML (") + result.description() + ")");
        error = reader.error();
        return false;
    }
    pugi::xml_node root = doc.document_element();
    if (!root) {
        error = "line 1: no XML element at all";
        return false;
    }
    // The <plist> wrapper is optional: a bare <dict> or other value element at the root is read
    // directly.
    pugi::xml_node top = root;
    if (std::string(root.name()) == "plist") {
        std::vector<pugi::xml_node> children;
        if (!reader.elements(root, children)) {
            error = reader.error();
            return false;
        }
        if (children.size() != 1) {
            reader.fail(root, children.empty() ? "<plist> holds no value" : "<plist> holds more than one value");
            error = reader.error();
            return false;
        }
        top = children[0];
    }
    Value v;
    if (!reader.value(top, 1, v)) {
        error = reader.error();
        return false;
    }
    // out is assigned only here, so a failed parse leaves the caller's value as it was.
    out = std::move(v);
    error.clear();
    return true;
}

bool Plist::parseFile(const std::string& path, Value& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    // The size is checked before the buffer is allocated. A file of exactly kMaxFileBytes
    // (33554432) is still accepted.
    if (size < 0 || static_cast<size_t>(size) > kMaxFileBytes) {
        error = path + ": larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    in.seekg(0);
    std::string xml(static_cast<size_t>(size), '\0');
    if (!in.read(&xml[0], size)) {
        error = path + ": cannot be read";
        return false;
    }
    std::string why;
    if (!parse(xml, out, why)) {
        error = path + ": " + why;
        return false;
    }
    error.clear();
    return true;
}

std::string Plist::write(const Value& value) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    writeValue(out, value, 0);
    out += "</plist>\n";
    return out;
}

}  // namespace engine
