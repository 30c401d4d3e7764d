/*
 * Escapes text for XML and builds a document in one string buffer. XmlWriter keeps a stack of open
 * element names so that close() writes the matching end tag. It also counts the elements open
 * inside an inline one, so that line breaks stop there. finish() closes whatever is still open and
 * moves the buffer out, so it is the writer's last call.
 */
#include "views/xml_writer.h"

namespace lapscheme::views {

std::string escape_xml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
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
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                // The cast lets bytes from 0x80 up (parts of UTF-8 sequences) pass through
                // unchanged rather than count as negative control characters; carriage return is
                // among the characters replaced.
                if ((static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') || c == 0x7f) {
                    out += "\xEF\xBF\xBD";
                } else {
                    out += c;
                }
        }
    }
    return out;
}

// Leaves the start tag unclosed so that callers add '>' or '/>'. Only attribute values are
// escaped; names are written as given.
void XmlWriter::start_tag(std::string_view name, const std::vector<XmlAttribute>& attributes) {
    out_ += '<';
    out_ += name;
    for (const XmlAttribute& attribute : attributes) {
        out_ += ' ';
        out_ += attribute.name;
        out_ += "=\"";
        out_ += escape_xml(attribute.value);
        out_ += '"';
    }
}

void XmlWriter::open(std::string_view name, std::initializer_list<XmlAttribute> attributes) {
    open(name, std::vector<XmlAttribute>(attributes));
}

void XmlWriter::line_break() {
    if (inline_depth_ == 0) out_ += '\n';
}

void XmlWriter::open(std::string_view name, const std::vector<XmlAttribute>& attributes,
                     bool inline_children) {
    start_tag(name, attributes);
    out_ += '>';
    open_.emplace_back(name);
    // Inside an inline element every further element also counts, so the depth reaches zero again
    // only when the outermost inline one closes. For example, open(p, {}, true), then text, then
    // close writes <p>text</p> followed by a single line break.
    if (inline_depth_ > 0 || inline_children) ++inline_depth_;
    line_break();
}

void XmlWriter::empty(std::string_view name, const std::vector<XmlAttribute>& attributes) {
    start_tag(name, attributes);
    out_ += "/>";
    line_break();
}

void XmlWriter::text_element(std::string_view name, const std::vector<XmlAttribute>& attributes,
                             std::string_view text) {
    start_tag(name, attributes);
    out_ += '>';
    out_ += escape_xml(text);
    out_ += "</";
    out_ += name;
    out_ += '>';
    line_break();
}

void XmlWriter::text(std::string_view text) { out_ += escape_xml(text); }

void XmlWriter::close() {
    if (open_.empty()) return;
    out_ += "</" + open_.back() + ">";
    open_.pop_back();
    if (inline_depth_ > 0) --inline_depth_;
    line_break();
}

std::string XmlWriter::finish() {
    while (!open_.empty()) close();
    return std::move(out_);
}

}  // namespace lapscheme::views
