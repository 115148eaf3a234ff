#include "app/calvaro_app.h"

#include <gtest/gtest.h>

TEST(CalvaroApp, OnlyAFirstArgumentEndingInTheSuffixIsTaken) {
    struct Case {
        QStringList arguments;
        QString accepted;
    };
    const QString longPath =
        QStringLiteral("/tmp/") + QString(600, QLatin1Char('a')) + QStringLiteral(".epfx");
    const Case cases[] = {
        {{"calvaro"}, ""},
        {{"calvaro", "a.epfx"}, "a.epfx"},
        {{"calvaro", "/p/UPPER.EPFX"}, "/p/UPPER.EPFX"},
        {{"calvaro", ".epfx"}, ".epfx"},
        {{"calvaro", "a.epf"}, ""},
        {{"calvaro", "a.epfx.bak"}, ""},
        {{"calvaro", "a.xml"}, ""},
        // Only the first argument counts.
        {{"calvaro", "notes.txt", "b.epfx"}, ""},
        {{"calvaro", "a.epfx", "b.epfx"}, "a.epfx"},
        // Blanks arrive as the shell split them; relative paths stay relative.
        {{"calvaro", "my profiles/web 720p.epfx"}, "my profiles/web 720p.epfx"},
        {{"calvaro", "../x.epfx"}, "../x.epfx"},
        // Any length is passed on whole.
        {{"calvaro", longPath}, longPath},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CCalvaroApp::AcceptedProfilePath(c.arguments), c.accepted)
            << c.arguments.join(QLatin1Char(' ')).left(80).toStdString();
    }
}
