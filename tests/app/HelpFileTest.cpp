// The help file Vinta.chm as built: read back with chmlib from a copy in a folder of its own, so
// that nothing it needs can come from the build tree. Its context map must name pages inside
// the file, and its text must be Windows-1250, the code page of its language.
#include "base/Text1250.h"

#include <chm_lib.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdint>
#include <map>
#include <string>

namespace {

const char* const kBuiltHelpFile = VINTA_HELP_FILE;

std::uint32_t Byte(const std::string& bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]);
}

// Little-endian numbers.
std::uint32_t DWord(const std::string& bytes, std::size_t at)
{
    return Byte(bytes, at) | Byte(bytes, at + 1) << 8 | Byte(bytes, at + 2) << 16 | Byte(bytes, at + 3) << 24;
}

std::uint16_t Word(const std::string& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(Byte(bytes, at) | Byte(bytes, at + 1) << 8);
}

// The NUL-terminated text at an offset.
std::string TextAt(const std::string& bytes, std::size_t at)
{
    return bytes.substr(at, bytes.find('\0', at) - at);
}

class TChm {
public:
    explicit TChm(const QString& path) : file_(chm_open(QFile::encodeName(path).constData())) {}
    ~TChm()
    {
        if (file_)
            chm_close(file_);
    }
    TChm(const TChm&) = delete;
    TChm& operator=(const TChm&) = delete;

    bool IsOpen() const { return file_ != nullptr; }

    bool Has(const std::string& path)
    {
        chmUnitInfo unit{};
        return chm_resolve_object(file_, path.c_str(), &unit) == CHM_RESOLVE_SUCCESS && unit.length > 0;
    }

    // The object's bytes; empty when the file has no such object.
    std::string Read(const std::string& path)
    {
        chmUnitInfo unit{};
        if (chm_resolve_object(file_, path.c_str(), &unit) != CHM_RESOLVE_SUCCESS)
            return {};
        std::string bytes(unit.length, '\0');
        const auto read = chm_retrieve_object(file_, &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0,
            static_cast<LONGINT64>(unit.length));
        bytes.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
        return bytes;
    }

    // The context map as "topic=page": #IVB holds its size, then pairs of topic number and
    // offset into #STRINGS, where the page's name stands.
    QStringList ContextMap()
    {
        const std::string ivb = Read("/#IVB");
        const std::string strings = Read("/#STRINGS");
        QStringList map;
        if (ivb.size() < 4 || DWord(ivb, 0) != ivb.size() - 4)
            return map;
        for (std::size_t at = 4; at + 8 <= ivb.size(); at += 8) {
            const QString page = QString::fromStdString(TextAt(strings, DWord(ivb, at + 4)));
            map << QStringLiteral("%1=%2").arg(DWord(ivb, at)).arg(page);
        }
        return map;
    }

    // The #SYSTEM records by code: after the version, each is a code, a length and its data.
    std::map<std::uint16_t, std::string> SystemRecords()
    {
        const std::string system = Read("/#SYSTEM");
        std::map<std::uint16_t, std::string> records;
        for (std::size_t at = 4; at + 4 <= system.size();) {
            const std::uint16_t code = Word(system, at);
            const std::uint16_t length = Word(system, at + 2);
            records[code] = system.substr(at + 4, length);
            at += 4 + length;
        }
        return records;
    }

    // The object as text, decoded from Windows-1250.
    QString Text(const std::string& path) { return QString::fromStdString(vinta::DecodeWin1250(Read(path))); }

private:
    chmFile* file_;
};

// The pages that a sitemap (.hhc, .hhk) links to.
QStringList SitemapPages(const QString& sitemap)
{
    static const QRegularExpression local(QStringLiteral("<param name=\"Local\" value=\"([^\"]+)\">"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList pages;
    for (auto match = local.globalMatch(sitemap); match.hasNext();)
        pages << match.next().captured(1);
    return pages;
}

} // namespace

class HelpFileTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(dir_.isValid());
        copy_ = QDir(dir_.path()).filePath(QStringLiteral("Vinta.chm"));
        QFile::remove(copy_);
        QVERIFY2(QFile::copy(QString::fromUtf8(kBuiltHelpFile), copy_), kBuiltHelpFile);
    }

    void contextNumbersNamePagesInsideTheFile()
    {
        TChm chm(copy_);
        QVERIFY(chm.IsOpen());
        QCOMPARE(chm.ContextMap(), (QStringList{"1001=okno_glowne.htm", "1002=eksport.htm"}));
        for (const std::string page : {"okno_glowne.htm", "eksport.htm"})
            QVERIFY2(chm.Has("/" + page), page.c_str());
    }

    void topicPagesCarryTheirTitlesInWindows1250_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("title");
        QTest::newRow("1001") << "/okno_glowne.htm" << QStringLiteral("Okno główne");
        QTest::newRow("1002") << "/eksport.htm" << QStringLiteral("Eksport danych do pliku");
        QTest::newRow("default topic") << "/wstep.htm" << QStringLiteral("VINTA - pomoc");
    }

    void topicPagesCarryTheirTitlesInWindows1250()
    {
        QFETCH(QString, page);
        QFETCH(QString, title);
        TChm chm(copy_);
        const QString text = chm.Text(page.toStdString());
        QVERIFY2(text.contains(QStringLiteral("<title>%1</title>").arg(title)), qPrintable(text.left(400)));
        QVERIFY(text.contains(QStringLiteral("charset=windows-1250")));
    }

    void systemNamesPolishLanguageAndItsParts()
    {
        TChm chm(copy_);
        auto records = chm.SystemRecords();
        // Code 4: the locale, Polish (0x0415), whose code page is Windows-1250.
        QVERIFY(records[4].size() >= 4);
        QCOMPARE(DWord(records[4], 0), 0x0415u);
        // Codes 0, 1 and 2: the contents, the index and the default topic, all in the file.
        for (const std::uint16_t code : {0, 1, 2}) {
            const std::string name = TextAt(records[code], 0);
            const QString what = QStringLiteral("#SYSTEM %1: %2").arg(code).arg(QString::fromStdString(name));
            QVERIFY2(!name.empty() && chm.Has("/" + name), qPrintable(what));
        }
        QCOMPARE(QString::fromStdString(TextAt(records[3], 0)), QStringLiteral("VINTA - pomoc"));
    }

    void contentsAndIndexLinkPagesOfTheFile_data()
    {
        QTest::addColumn<QString>("sitemap");
        QTest::newRow("contents") << "/Vinta.hhc";
        QTest::newRow("index") << "/Vinta.hhk";
    }

    void contentsAndIndexLinkPagesOfTheFile()
    {
        QFETCH(QString, sitemap);
        TChm chm(copy_);
        const QString text = chm.Text(sitemap.toStdString());
        QVERIFY(text.contains(QStringLiteral("<param name=\"Name\" value=\"Okno główne\">")));
        const QStringList pages = SitemapPages(text);
        QVERIFY(pages.contains(QStringLiteral("okno_glowne.htm")));
        QVERIFY(pages.contains(QStringLiteral("eksport.htm")));
        for (const QString& page : pages)
            QVERIFY2(chm.Has("/" + page.toStdString()), qPrintable(page));
    }

private:
    QTemporaryDir dir_;
    QString copy_;
};

QTEST_GUILESS_MAIN(HelpFileTest)
#include "HelpFileTest.moc"
