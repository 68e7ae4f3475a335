#pragma once
// The product's web service: the update check and the opinion sender each send one HTTP/1.1 GET
// request and read only the first line of the reply. The request texts and the reading of the
// status line are plain functions; WebServiceClient does one blocking exchange with time-outs.

#include <QByteArray>
#include <QString>

namespace tavmap {

class IniFile;

// Addresses of the product (placeholders in a domain reserved for examples).
inline constexpr char kDefaultWebHost[] = "kordemarilustov.example.org";
inline constexpr quint16 kDefaultWebPort = 80;
inline constexpr char kProductSite[] = "http://kordemarilustov.example.org";
inline constexpr char kMakerSite[] = "http://maker.example.org";
inline constexpr char kMakerSupportPage[] = "http://maker.example.org/Information.cgi?type=support";
inline constexpr char kSupportMail[] = "support@kordemarilustov.example.org";
// The version code the update check sends.
inline constexpr int kVersionCode = 1033;
inline constexpr int kMaxOpinionLength = 5000;
inline constexpr int kMaxEmailLength = 64;

struct WebEndpoint {
    QString host = QString::fromLatin1(kDefaultWebHost);
    quint16 port = kDefaultWebPort;
    bool operator==(const WebEndpoint &) const = default;
};

// True for a plain host name (letters, digits, hyphens, dot-separated labels) or an IP address.
bool IsPlainHost(const QString &host);
// "WebHost" and "WebPort" of the settings file's [MainSetting]; a host that is not plain or a port
// outside 1..65535 gives the default.
WebEndpoint ReadWebEndpoint(const IniFile &settings);
// The same from the program's settings file.
WebEndpoint ProgramWebEndpoint();

// Percent-encoding of a query value over the Windows-1251 bytes of the text (characters 1251
// cannot hold become "?" first, sent as %3F): "-", ".", "_", digits and Latin letters stay.
QByteArray urlEncode(const QString &text);
// "/aboutProgram.php?email=...&about=...&program=kordemarilustov" with the first 5000 characters
// of the text.
QByteArray buildOpinionPath(const QString &email, const QString &text);
// "/LastVersion.php?currentVersion=1033".
QByteArray buildUpdatePath();
// The request line, the Host header (with ":port" unless the port is 80) and the empty line.
QByteArray buildRequest(const QByteArray &pathAndQuery, const WebEndpoint &endpoint);

enum class WebAnswer { NoAnswer, Ok200, NotFound404, Other };
// Only a real status line "HTTP/1.x NNN ..." counts: its code 200 or 404; an empty line is no
// answer; anything else (another code, a line that is no status line) is Other.
WebAnswer classifyStatusLine(const QByteArray &line);

struct WebTimeouts {
    int connectMs = 5000;
    int replyMs = 10000;
};

class WebServiceClient {
public:
    explicit WebServiceClient(WebEndpoint endpoint, WebTimeouts timeouts = {})
        : endpoint_(std::move(endpoint)), timeouts_(timeouts)
    {
    }
    // Connects, sends the request, reads the first reply line (without CR LF, at most 1 KiB) and
    // closes. Empty when the connection failed, timed out or closed before a line.
    QByteArray Exchange(const QByteArray &pathAndQuery) const;
    WebAnswer Ask(const QByteArray &pathAndQuery) const { return classifyStatusLine(Exchange(pathAndQuery)); }

private:
    WebEndpoint endpoint_;
    WebTimeouts timeouts_;
};

} // namespace tavmap
