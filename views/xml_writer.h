// A small XML writer: elements, attributes and text, every value escaped as it is written,
// so no slot number, label or message can break the markup it is put into.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace lapscheme::views {

struct XmlAttribute {
    std::string_view name;
    std::string value;
};

// text with & < > " ' as character references and any control character other than tab
// and line feed (which XML 1.0 cannot hold) as U+FFFD.
std::string escape_xml(std::string_view text);

class XmlWriter {
  public:
    // Opens an element, which stays open for children until close(). The children of an
    // inline element are written without line breaks between them, which text would show.
    void open(std::string_view name, std::initializer_list<XmlAttribute> attributes = {});
    void open(std::string_view name, const std::vector<XmlAttribute>& attributes,
              bool inline_children = false);
    // An element without children.
    void empty(std::string_view name, const std::vector<XmlAttribute>& attributes);
    // An element holding only text.
    void text_element(std::string_view name, const std::vector<XmlAttribute>& attributes,
                      std::string_view text);
    void text(std::string_view text);
    void close();
    // The document, with every element still open closed.
    std::string finish();

  private:
    void start_tag(std::string_view name, const std::vector<XmlAttribute>& attributes);
    // A line break, unless inside an inline element.
    void line_break();

    std::string out_;
    std::vector<std::string> open_;
    std::size_t inline_depth_ = 0;  // open elements from the outermost inline one on
};

}  // namespace lapscheme::views
