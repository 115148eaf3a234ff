/*
 * Compares dialog templates from the resource headers with a hand-written table of what their
 * dialogs should show, then checks rules that hold for the lot. kTemplateCases drives the four
 * tests: the first matches size, font, caption and control list exactly, and the others walk the
 * controls of the same templates for unique ids, bounds and tab stops. A template missing from the
 * table is therefore covered by none of them.
 */
#include "res/editor_templates.h"
#include "res/page_templates.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using enum ControlKind;

// A control as the dialog shows it: its id, what it is, and its text.
struct Seen {
    // Controls with -1 may repeat within a template; the other ids may not.
    int id;
    ControlKind kind;
    std::string text;

    // EXPECT_EQ on two vectors of Seen needs it.
    bool operator==(const Seen&) const = default;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Seen;
// without it a mismatch would print as raw bytes.
void PrintTo(const Seen& seen, std::ostream* out) {
    *out << "{" << seen.id << ", " << static_cast<int>(seen.kind) << ", \"" << seen.text << "\"}";
}

struct TemplateCase {
    const char* name;
    const DialogTemplate* tmpl;
    TemplateKind kind;
    int width;
    int height;
    int pointSize;
    std::string caption;
    std::vector<Seen> controls; // in tab order
};

const TemplateCase kTemplateCases[] = {
    {"Basic page",
     &kBasicPageTemplate,
     TemplateKind::Child,
     270,
     190,
     8,
     "",
     {{-1, StaticText, "名称:"},
      {1012, Edit, ""},
      {-1, StaticText, "描述:"},
      {1013, Edit, ""},
      {-1, GroupBox, "媒体类型"},
      {-1, StaticText, "视   频:"},
      {1006, DropDownList, ""},
      {-1, StaticText, "音   频:"},
      {1005, DropDownList, ""},
      {-1, GroupBox, "媒体属性"},
      {-1, StaticText, "视频大小:"},
      {1010, Edit, ""},
      {-1, StaticText, "x"},
      {1011, Edit, ""},
      {1007, CheckBox, "与输入相同"},
      {-1, StaticText, "帧率:"},
      {1009, Edit, ""},
      {-1, StaticText, "fps"},
      {1008, CheckBox, "与输入相同"}}},
    {"H264 page",
     &kH264PageTemplate,
     TemplateKind::Child,
     270,
     206,
     8,
     "",
     {{-1, StaticText, "编码方式:"},
      {1019, DropDownList, ""},
      {1025, StaticText, "码率(Kbit/s):"},
      {1018, Edit, ""},
      {1015, Slider, ""},
      {1016, StaticText, "Static"},
      {1017, StaticText, "Static"},
      {-1, StaticText, "最大关键帧间隔:"},
      {1020, Edit, ""},
      {-1, GroupBox, "Presets"},
      {1021, CheckBox, "启用Presets"},
      {-1, StaticText, "Presets:"},
      {1022, DropDownList, ""},
      {-1, StaticText, "Profiles:"},
      {1023, DropDownList, ""},
      {-1, StaticText, "Tunes:"},
      {1024, DropDownList, ""}}},
    {"AAC page",
     &kAacPageTemplate,
     TemplateKind::Child,
     272,
     101,
     8,
     "",
     {{-1, StaticText, "MPEG版本:"},
      {1023, DropDownList, ""},
      {-1, StaticText, "复杂度:"},
      {1024, DropDownList, ""},
      {-1, StaticText, "码率(kbit/s):"},
      {1025, DropDownList, ""},
      {-1, StaticText, "输出格式:"},
      {1026, DropDownList, ""}}},
    {"main window",
     &kMainWindowTemplate,
     TemplateKind::Popup,
     239,
     230,
     9,
     "",
     {{1027, PushButton, "保存(&S)"},
      {1000, PushButton, "另存为(&A)"},
      {1013, PushButton, "导入(&I)"},
      {1014, PushButton, "新建(&N)"},
      {1002, TabControl, ""}}},
    {"About box",
     &kAboutBoxTemplate,
     TemplateKind::Popup,
     170,
     62,
     9,
     "关于 Calvaro",
     {{-1, StaticIcon, ":/icons/calvaro-256.png"},
      {1030, StaticText, "Calvaro，版本 1.0.0.1"},
      {1031, StaticText, "MIT License"},
      {1, DefPushButton, "确定"}}},
};

TEST(PageTemplatesTest, EachTemplateHoldsItsControlsInTabOrder) {
    for (const TemplateCase& c : kTemplateCases) {
        const DialogTemplate& tmpl = *c.tmpl;
        EXPECT_EQ(tmpl.kind, c.kind) << c.name;
        EXPECT_EQ(tmpl.width, c.width) << c.name;
        EXPECT_EQ(tmpl.height, c.height) << c.name;
        EXPECT_EQ(tmpl.pointSize, c.pointSize) << c.name;
        EXPECT_EQ(std::string(tmpl.caption), c.caption) << c.name;
        // Position, size and style are left out here; the later tests look at those.
        std::vector<Seen> seen;
        for (const ControlTemplate& control : tmpl.controls) {
            seen.push_back({control.id, control.kind, std::string(control.text)});
        }
        // Vector equality also catches a missing, extra or swapped control.
        EXPECT_EQ(seen, c.controls) << c.name;
    }
}

TEST(PageTemplatesTest, ControlIdsAreUniqueWithinATemplate) {
    for (const TemplateCase& c : kTemplateCases) {
        // A new set for each template, because ids may recur between templates: 1023 is the
        // Profiles list on the H264 page and the MPEG version list on the AAC page.
        std::set<int> seen;
        for (const ControlTemplate& control : c.tmpl->controls) {
            if (control.id != kStaticId) {
                // insert() returns false in second when the id is already there.
                EXPECT_TRUE(seen.insert(control.id).second) << c.name << " repeats " << control.id;
            }
        }
    }
}

TEST(PageTemplatesTest, ControlsLieInsideTheirDialog) {
    constexpr int kClosedListHeight = 14; // the height cy does not describe for lists
    for (const TemplateCase& c : kTemplateCases) {
        for (const ControlTemplate& control : c.tmpl->controls) {
            // A drop-down list counts as 14 units high whatever its cy says, so on the 190-unit
            // Basic page it may start at y 176 at the lowest.
            const int height = control.kind == DropDownList ? kClosedListHeight : control.cy;
            EXPECT_GE(control.x, 0) << c.name << " " << control.id;
            EXPECT_GE(control.y, 0) << c.name << " " << control.id;
            // Touching the edge is allowed: x + cx may equal the width.
            EXPECT_LE(control.x + control.cx, c.tmpl->width) << c.name << " " << control.text;
            EXPECT_LE(control.y + height, c.tmpl->height) << c.name << " " << control.text;
        }
    }
}

TEST(PageTemplatesTest, EveryPageInputIsATabStopWithAnId) {
    for (const TemplateCase& c : kTemplateCases) {
        for (const ControlTemplate& control : c.tmpl->controls) {
            const bool input = control.kind == Edit || control.kind == DropDownList ||
                               control.kind == CheckBox || control.kind == Slider ||
                               control.kind == PushButton || control.kind == DefPushButton;
            // Compares both ways: an input without the style fails, and so does any other control
            // with it, such as the main window's TabControl or a StaticText.
            EXPECT_EQ((control.style & control_style::kTabStop) != 0, input)
                << c.name << " " << control.id;
            if (input) {
                // Inputs with the shared id could not be told apart by id.
                EXPECT_NE(control.id, kStaticId) << c.name;
            }
        }
    }
}

} // namespace
