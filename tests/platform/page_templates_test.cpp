#include "res/page_templates.h"

#include <gtest/gtest.h>
#include <set>

namespace {

const DialogTemplate* const kTemplates[] = {&kBasicPageTemplate, &kH264PageTemplate,
                                            &kAacPageTemplate};

bool IsInput(ControlKind kind) {
    return kind == ControlKind::Edit || kind == ControlKind::DropDownList ||
           kind == ControlKind::CheckBox || kind == ControlKind::Slider;
}

TEST(PageTemplatesTest, TemplatesAreChildPagesWithTheirIds) {
    EXPECT_EQ(kBasicPageTemplate.id, basic_page_ids::kTemplate);
    EXPECT_EQ(kH264PageTemplate.id, h264_page_ids::kTemplate);
    EXPECT_EQ(kAacPageTemplate.id, aac_page_ids::kTemplate);
    for (const DialogTemplate* tmpl : kTemplates) {
        EXPECT_EQ(tmpl->kind, TemplateKind::Child) << tmpl->id;
        EXPECT_EQ(tmpl->pointSize, 8) << tmpl->id;
    }
}

TEST(PageTemplatesTest, ControlIdsAreUniqueWithinATemplate) {
    for (const DialogTemplate* tmpl : kTemplates) {
        std::set<int> seen;
        for (const ControlTemplate& c : tmpl->controls) {
            if (c.id != kStaticId) {
                EXPECT_TRUE(seen.insert(c.id).second) << tmpl->id << " repeats " << c.id;
            }
        }
    }
}

TEST(PageTemplatesTest, ControlsLieInsideTheirPage) {
    constexpr int kClosedListHeight = 14; // the height cy does not describe for lists
    for (const DialogTemplate* tmpl : kTemplates) {
        for (const ControlTemplate& c : tmpl->controls) {
            const int height = c.kind == ControlKind::DropDownList ? kClosedListHeight : c.cy;
            EXPECT_GE(c.x, 0);
            EXPECT_GE(c.y, 0);
            EXPECT_LE(c.x + c.cx, tmpl->width) << tmpl->id << " " << c.text;
            EXPECT_LE(c.y + height, tmpl->height) << tmpl->id << " " << c.text;
        }
    }
}

TEST(PageTemplatesTest, EveryInputIsATabStopWithAnId) {
    for (const DialogTemplate* tmpl : kTemplates) {
        for (const ControlTemplate& c : tmpl->controls) {
            if (IsInput(c.kind)) {
                EXPECT_NE(c.style & control_style::kTabStop, 0u) << tmpl->id << " " << c.id;
                EXPECT_NE(c.id, kStaticId) << tmpl->id;
            } else {
                EXPECT_EQ(c.style & control_style::kTabStop, 0u) << tmpl->id << " " << c.id;
            }
        }
    }
}

} // namespace
