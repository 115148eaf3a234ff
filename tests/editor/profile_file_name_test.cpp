/*
 * Pins down two rules for profile file names: which paths count as having the ".epfx" suffix, and
 * what name is written when a person picks one in Save As.
 */
#include "editor/profile_file_name.h"

#include <gtest/gtest.h>

using namespace profile_file_name;

TEST(ProfileFileName, SuffixTestIgnoresCase) {
    struct Case {
        const char16_t* path;
        bool accepted;
    };
    // Only the end of the path counts and the dot is part of the suffix, so "a.epfx.bak" and a
    // bare "epfx" are refused while ".epfx" alone is accepted.
    const Case cases[] = {
        {u"a.epfx", true}, {u"A.EPFX", true},           {u"/x/y/b.EpFx", true}, {u".epfx", true},
        {u"a.epf", false}, {u"a.epfx.bak", false},      {u"a.xml", false},      {u"epfx", false},
        {u"", false},      {u"名称 带空格.epfx", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasProfileSuffix(QStringView(c.path)), c.accepted)
            << QString::fromUtf16(c.path).toStdString();
    }
}

TEST(ProfileFileName, SaveAsAppendsTheSuffixWhereNeeded) {
    struct Case {
        const char16_t* chosen;
        const char16_t* written;
    };
    // A foreign extension is kept and extended, giving "name.xml.epfx", and a suffix already there
    // keeps its own case.
    const Case cases[] = {
        {u"/d/name", u"/d/name.epfx"},
        {u"/d/name.EPFX", u"/d/name.EPFX"},
        {u"/d/name.xml", u"/d/name.xml.epfx"},
        {u"/d/name.epfx", u"/d/name.epfx"},
        // Five characters or fewer always get the suffix, ".epfx" itself included.
        {u".epfx", u".epfx.epfx"},
        {u"a", u"a.epfx"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithProfileSuffix(QString::fromUtf16(c.chosen)), QString::fromUtf16(c.written));
    }
}
