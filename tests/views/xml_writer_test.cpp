/*
 * Tests XmlWriter and escape_xml. Markup characters must be escaped in both text and attribute
 * values, and control characters must be replaced. finish must close open elements innermost
 * first, and an inline element must write its children without newlines between them. Every other
 * element the writer emits is followed by a newline.
 */
#include "views/xml_writer.h"

#include <gtest/gtest.h>

namespace lapscheme::views {
namespace {

TEST(XmlWriter, EscapesMarkupInTextAndAttributes) {
    XmlWriter xml;
    // The attribute value holds each of the five characters the escaper rewrites.
    xml.open("g", {{"data-label", "a\"b'<c>&"}});
    xml.text_element("text", {}, "<script>alert(1)</script> & more");
    const std::string out = xml.finish();
    EXPECT_EQ(out,
              "<g data-label=\"a&quot;b&#39;&lt;c&gt;&amp;\">\n"
              "<text>&lt;script&gt;alert(1)&lt;/script&gt; &amp; more</text>\n"
              "</g>\n");
}

TEST(XmlWriter, ReplacesControlCharactersThatXmlCannotHold) {
    // The literals are split so each hex escape cannot swallow the letter after it. The length 6
    // keeps the string exact, and each control byte becomes the UTF-8 replacement character.
    EXPECT_EQ(escape_xml(std::string("a\x01"
                                     "b\x1b"
                                     "c\x7f",
                                     6)),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD"
              "c\xEF\xBF\xBD");
    // Tab and newline are allowed in XML text and pass unchanged.
    EXPECT_EQ(escape_xml("tab\tline\n"), "tab\tline\n");
    EXPECT_EQ(escape_xml("\xCE\xA3"
                         "E"),
              "\xCE\xA3"
              "E")
        << "UTF-8 stays";
}

TEST(XmlWriter, FinishClosesWhatIsStillOpenInnermostFirst) {
    XmlWriter xml;
    xml.open("svg");
    xml.open("g");
    xml.empty("line", {{"x1", "0"}});
    EXPECT_EQ(xml.finish(), "<svg>\n<g>\n<line x1=\"0\"/>\n</g>\n</svg>\n");
}

TEST(XmlWriter, ChildrenOfAnInlineElementHaveNoWhiteSpaceBetweenThem) {
    XmlWriter xml;
    xml.open("svg");
    // The third argument opens text as inline, so its children are written with no newlines
    // between them.
    xml.open("text", {}, true);
    xml.text_element("tspan", {}, "1");
    xml.text_element("tspan", {}, ",");
    xml.text_element("tspan", {}, "19");
    // Closing the inline element puts the newline back after it, before the next sibling.
    xml.close();
    xml.empty("line", {});
    EXPECT_EQ(xml.finish(),
              "<svg>\n<text><tspan>1</tspan><tspan>,</tspan><tspan>19</tspan></text>\n<line/>\n"
              "</svg>\n");
}

}  // namespace
}  // namespace lapscheme::views
