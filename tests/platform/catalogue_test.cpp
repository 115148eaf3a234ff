/*
 * Checks the translation catalogues at three stages: the .ts files as they stand in the source
 * tree, the same files after a fresh lupdate run, and the catalogues loaded from the program's
 * resources. The tests take their file list from one folder search and read the XML through one
 * parser, so a new catalogue is covered without a change here. Messages are matched by context,
 * source text and disambiguation together. The tests share no state, and lupdate works only on a
 * temporary copy.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <vector>

// Each language's catalogue in src/words/translations holds every text the sources mark,
// translated, with the same placeholders and accelerator; the program carries it.

namespace {

struct Message {
    QString context;
    QString source;
    QString comment; // the disambiguation between two uses of one source
    QString translation;
    bool finished = true;

    // The same source text may occur in two contexts, or twice in one context with different
    // disambiguations, so the source alone would merge separate messages.
    QString Key() const { return context + u'|' + source + u'|' + comment; }
};

QString SourceDir() {
    return QStringLiteral(CALVARO_SOURCE_DIR);
}

// Gives an empty list when nothing matches, and a loop over it then checks nothing.
QStringList Catalogues() {
    const QDir folder(SourceDir() + QStringLiteral("/src/words/translations"));
    QStringList paths;
    for (const QString& name : folder.entryList({QStringLiteral("calvaro_*.ts")}, QDir::Files)) {
        paths.push_back(folder.filePath(name));
    }
    return paths;
}

std::vector<Message> MessagesOf(const QString& path) {
    QFile file(path);
    // A fatal ASSERT can't be used here, because it returns without a value and this function
    // returns one.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    std::vector<Message> messages;
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            // The context name comes before its messages in the file, so it is already known here.
            // The branches below fill in the last message pushed and so rely on this element
            // having been seen first.
            messages.push_back({context, {}, {}, {}, true});
        } else if (xml.name() == u"source") {
            messages.back().source = xml.readElementText();
        } else if (xml.name() == u"comment") {
            messages.back().comment = xml.readElementText();
        } else if (xml.name() == u"translation") {
            // The type attribute marks entries that aren't finished, so a finished one has none.
            // It must be read before readElementText, which moves the reader on to the end tag,
            // where the attributes are gone.
            messages.back().finished = xml.attributes().value(QLatin1StringView("type")).isEmpty();
            messages.back().translation = xml.readElementText();
        }
    }
    // A syntax error also ends the loop, leaving a shortened list that could otherwise pass for a
    // complete one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// %1, %2 …, {value}, {key}, {0}, {1} …, as a set: a translation may reorder them.
QSet<QString> PlaceholdersOf(const QString& text) {
    // For example, "%1 of {count}, %1" gives the set of "%1" and "{count}"; a repeated placeholder
    // counts once.
    static const QRegularExpression kPlaceholder(QStringLiteral(R"(%\d|\{\w+\})"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& m : kPlaceholder.globalMatch(text)) {
        found.insert(m.captured());
    }
    return found;
}

bool HasAccelerator(const QString& text) {
    // "&File" has an accelerator; "Save && Exit" has none, since its first ampersand is followed
    // by another and its second by a space.
    return text.contains(QRegularExpression(QStringLiteral("&[^&\\s]")));
}

TEST(CatalogueTest, ThereIsACatalogueBesideTheWrittenLanguage) {
    // Without this, the other tests would pass with no catalogue at all, as their loops would not
    // run.
    EXPECT_FALSE(Catalogues().isEmpty());
}

TEST(CatalogueTest, EveryMarkedTextIsTranslatedKeepingItsPlaceholders) {
    for (const QString& path : Catalogues()) {
        SCOPED_TRACE(path.toStdString());
        const std::vector<Message> messages = MessagesOf(path);
        EXPECT_GT(messages.size(), 100u);
        for (const Message& m : messages) {
            const std::string what = m.source.toStdString() + " → " + m.translation.toStdString();
            EXPECT_TRUE(m.finished && !m.translation.isEmpty()) << "untranslated: " << what;
            EXPECT_EQ(PlaceholdersOf(m.source), PlaceholdersOf(m.translation)) << what;
            EXPECT_EQ(HasAccelerator(m.source), HasAccelerator(m.translation)) << what;
        }
    }
}

// Gathering the texts again from the sources changes no catalogue: a text marked since, or
// one no longer there, fails here until scripts/update-translations.sh is run and the new
// text translated.
TEST(CatalogueTest, TheCataloguesHoldWhatTheSourcesMarkNowAndNothingElse) {
    for (const QString& path : Catalogues()) {
        SCOPED_TRACE(path.toStdString());
        QTemporaryDir dir;
        const QString copy = dir.filePath(QFileInfo(path).fileName());
        ASSERT_TRUE(QFile::copy(path, copy));
        QProcess lupdate;
        // With -no-obsolete, lupdate removes entries whose text is gone instead of keeping them
        // marked, which is what lets the comparison below see them as dropped.
        lupdate.start(QStringLiteral(CALVARO_LUPDATE),
                      {QStringLiteral("-silent"), QStringLiteral("-locations"),
                       QStringLiteral("none"), QStringLiteral("-no-obsolete"),
                       QStringLiteral("-source-language"), QStringLiteral("zh_CN"),
                       SourceDir() + QStringLiteral("/src"), QStringLiteral("-ts"), copy});
        // False if lupdate could not start or runs beyond two minutes; the exit code means
        // something only after this succeeds.
        ASSERT_TRUE(lupdate.waitForFinished(120000));
        ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
        std::vector<Message> before = MessagesOf(path);
        std::vector<Message> after = MessagesOf(copy);
        QStringList added;
        QStringList dropped;
        QSet<QString> old;
        for (const Message& m : before) {
            old.insert(m.Key());
        }
        QSet<QString> now;
        for (const Message& m : after) {
            now.insert(m.Key());
            // Only keys are compared, so a reworded source text shows up twice: the new wording as
            // added and the old one as dropped.
            if (!old.contains(m.Key())) {
                added.push_back(m.source);
            }
        }
        for (const Message& m : before) {
            if (!now.contains(m.Key())) {
                dropped.push_back(m.source);
            }
        }
        EXPECT_TRUE(added.isEmpty())
            << "not in the catalogue: " << added.join(u" | ").toStdString();
        EXPECT_TRUE(dropped.isEmpty())
            << "no longer marked: " << dropped.join(u" | ").toStdString();
    }
}

// The program carries each catalogue, and every message of it comes out translated.
TEST(CatalogueTest, TheProgramCarriesEachCatalogue) {
    for (const QString& path : Catalogues()) {
        SCOPED_TRACE(path.toStdString());
        QTranslator translator;
        // The resource name is the file name without its last suffix, so calvaro_xx.ts is looked
        // up as calvaro_xx, and load tries the .qm ending itself.
        ASSERT_TRUE(translator.load(QFileInfo(path).completeBaseName(), QStringLiteral(":/i18n")));
        for (const Message& m : MessagesOf(path)) {
            const QByteArray comment = m.comment.toUtf8();
            // A text that isn't found comes back as a null string, which differs from any
            // non-empty translation.
            EXPECT_EQ(translator.translate(m.context.toUtf8().constData(),
                                           m.source.toUtf8().constData(),
                                           m.comment.isEmpty() ? nullptr : comment.constData()),
                      m.translation)
                << m.source.toStdString();
        }
    }
}

} // namespace
