// The web service's request texts, the reading of the status line and the endpoint setting.

#include "net/web_service.h"

#include "model/ini_file.h"
#include "model/settings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tavmap::testing {
namespace {

// Characters with a CP1251 code go out as that one byte: "Я" is 0xDF there, so it becomes %DF and
// not a UTF-8 pair. "中" has no code in that table and is sent as an escaped question mark, %3F.
TEST(WebService, UrlEncodeSendsTheCp1251BytesOfAllUserText)
{
    struct Case {
        QString text;
        QByteArray encoded;
    };
    // The rows also fix which characters pass unescaped: digits, Latin letters and "-._" stay as
    // they are, while "~" is escaped, and a space becomes %20 rather than "+".
    const Case cases[] = {
        {QStringLiteral("a b&c"), "a%20b%26c"},
        {QStringLiteral("Я"), "%DF"},
        {QStringLiteral("-._09AZaz"), "-._09AZaz"},
        {QStringLiteral("~"), "%7E"},
        {QStringLiteral("中"), "%3F"},
        {QStringLiteral("\r\n"), "%0D%0A"},
        {QStringLiteral("x=1?y"), "x%3D1%3Fy"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(urlEncode(c.text), c.encoded) << c.text.toStdString();
}

TEST(WebService, RequestTextsAndTheOpinionCut)
{
    EXPECT_EQ(buildUpdatePath(), QByteArray("/LastVersion.php?currentVersion=1033"));
    EXPECT_EQ(buildOpinionPath(QString(), QStringLiteral("a b")),
              QByteArray("/aboutProgram.php?email=&about=a%20b&program=kordemarilustov"));
    // 6000 letters go in and 5000 come out, yet the program field still follows, so the limit
    // applies to the opinion and not to the whole path.
    const QByteArray cut = buildOpinionPath(QStringLiteral("me@x.org"), QString(6000, u'z'));
    EXPECT_EQ(cut, "/aboutProgram.php?email=me%40x.org&about=" + QByteArray(5000, 'z') + "&program=kordemarilustov");
    // Port 80 is left out of the Host header and any other port, here 8080, is written after the
    // host; the empty line ends the request.
    EXPECT_EQ(buildRequest("/p?q=1", WebEndpoint{QStringLiteral("host.example.org"), 80}),
              QByteArray("GET /p?q=1 HTTP/1.1\r\nHost: host.example.org\r\n\r\n"));
    EXPECT_EQ(buildRequest("/p", WebEndpoint{QStringLiteral("127.0.0.1"), 8080}),
              QByteArray("GET /p HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n\r\n"));
}

TEST(WebService, OnlyARealStatusLineCounts)
{
    struct Case {
        const char *line;
        WebAnswer answer;
    };
    // The code must be exactly the second word: 2000 must not pass by its first three digits, nor
    // "500 x 200" by a later 200. A leading space or the version "HTTP/2" also makes the line
    // Other, while an empty line means no answer at all.
    const Case cases[] = {
        {"", WebAnswer::NoAnswer},
        {"HTTP/1.1 200 OK", WebAnswer::Ok200},
        {"HTTP/1.0 200", WebAnswer::Ok200},
        {"HTTP/1.1 404 Not Found", WebAnswer::NotFound404},
        {"HTTP/1.1 500 x 200", WebAnswer::Other},
        {"HTTP/1.1 2000 OK", WebAnswer::Other},
        {"<html>200</html>", WebAnswer::Other},
        {"HTTP/2 200", WebAnswer::Other},
        {" HTTP/1.1 200 OK", WebAnswer::Other},
    };
    for (const Case &c : cases)
        EXPECT_EQ(classifyStatusLine(c.line), c.answer) << c.line;
}

TEST(WebService, EndpointFromTheSettingsFallsBackOnAnythingButAPlainHost)
{
    struct Case {
        const char *host;
        const char *port;
        WebEndpoint endpoint;
    };
    // A default-constructed endpoint is what a refused host and port must give.
    const WebEndpoint fallback;
    // Host and port are judged apart: 0, 65536 and 70000 lie outside 1 to 65535 and turn into 80,
    // but the host beside them is kept.
    const Case cases[] = {
        {"127.0.0.1", "8080", {QStringLiteral("127.0.0.1"), 8080}},
        {"web.example.net", "", {QStringLiteral("web.example.net"), 80}},
        {"evil.example.org/path", "80", fallback},
        {"a b", "80", fallback},
        {"user@host", "80", fallback},
        {"web.example.net", "70000", {QStringLiteral("web.example.net"), 80}},
        {"", "0", fallback},
        {"web.example.net", "65535", {QStringLiteral("web.example.net"), 65535}},
        {"web.example.net", "65536", {QStringLiteral("web.example.net"), 80}},
        {"web.example.net", "1", {QStringLiteral("web.example.net"), 1}},
        {"web.example.net", "0", {QStringLiteral("web.example.net"), 80}},
    };
    // The longest name a host may have (253 characters in labels of 63), and one character more.
    const QByteArray longest = QByteArrayList(4, QByteArray(63, 'a')).join('.').left(253);
    // Four labels of 63 with three dots make 255 characters, and cutting to 253 leaves a last
    // label of 61. One more letter makes that label 62, still allowed, so only the total length of
    // 254 breaks the rule.
    const QByteArray tooLong = longest + 'a';
    const Case lengths[] = {
        {longest.constData(), "8080", {QString::fromLatin1(longest), 8080}},
        {tooLong.constData(), "8080", {fallback.host, 8080}},
    };
    for (const Case &c : lengths) {
        IniFile ini;
        ini.writeString(QString::fromLatin1(kSettingsSection), QStringLiteral("WebHost"), QString::fromLatin1(c.host));
        ini.writeString(QString::fromLatin1(kSettingsSection), QStringLiteral("WebPort"), QString::fromLatin1(c.port));
        EXPECT_EQ(ReadWebEndpoint(ini), c.endpoint) << std::strlen(c.host);
    }
    for (const Case &c : cases) {
        IniFile ini;
        ini.writeString(QString::fromLatin1(kSettingsSection), QStringLiteral("WebHost"), QString::fromLatin1(c.host));
        // With an empty port the key is not written at all, so such a row tests a missing setting.
        if (*c.port)
            ini.writeString(QString::fromLatin1(kSettingsSection), QStringLiteral("WebPort"), QString::fromLatin1(c.port));
        EXPECT_EQ(ReadWebEndpoint(ini), c.endpoint) << c.host;
    }
}

} // namespace
} // namespace tavmap::testing
