/*
 * Builds the service's GET requests and carries out one blocking exchange, keeping just the status
 * line. ReadWebEndpoint supplies host and port, a path builder supplies the query, and
 * buildRequest wraps it for Exchange, whose result classifyStatusLine reduces to a WebAnswer.
 * Failures inside Exchange all come back as an empty array, which is then read as NoAnswer.
 */
#include "net/web_service.h"

#include "model/app_paths.h"
#include "model/encoding.h"
#include "model/ini_file.h"
#include "model/settings.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpSocket>

namespace tavmap {

namespace {
constexpr qsizetype kMaxStatusLine = 1024;
} // namespace

bool IsPlainHost(const QString &host)
{
    if (host.isEmpty() || host.size() > 253)
        return false;
    if (QHostAddress address; address.setAddress(host))
        return true;
    // Each label has 1 to 63 characters and neither starts nor ends with a hyphen.
    static const QRegularExpression name(
        QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    return name.match(host).hasMatch();
}

WebEndpoint ReadWebEndpoint(const IniFile &settings)
{
    const QString section = QString::fromLatin1(kSettingsSection);
    WebEndpoint endpoint;
    const QString host = settings.readString(section, QStringLiteral("WebHost")).trimmed();
    // Host and port fall back separately, so a rejected host still leaves a valid custom port in
    // force.
    if (IsPlainHost(host))
        endpoint.host = host;
    const int port = settings.readInteger(section, QStringLiteral("WebPort"), kDefaultWebPort);
    if (port >= 1 && port <= 65535)
        endpoint.port = quint16(port);
    return endpoint;
}

WebEndpoint ProgramWebEndpoint()
{
    IniFile ini;
    if (ini.load(CurrentAppPaths().settingsFile()) != IniLoad::Read)
        return {};
    return ReadWebEndpoint(ini);
}

QByteArray urlEncode(const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    for (const char c : encodeCp1251(text)) {
        // Plain char may be signed, and a negative value would index hex out of bounds. Byte 0xCF
        // becomes %CF and a space becomes %20.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')
                        || byte == '-' || byte == '.' || byte == '_';
        if (plain) {
            out += char(byte);
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
    return out;
}

QByteArray buildOpinionPath(const QString &email, const QString &text)
{
    // The text is cut before encoding, so the limit counts characters; the encoded form can be
    // three times as long.
    return "/aboutProgram.php?email=" + urlEncode(email) + "&about=" + urlEncode(text.left(kMaxOpinionLength))
         + "&program=kordemarilustov";
}

QByteArray buildUpdatePath()
{
    return "/LastVersion.php?currentVersion=" + QByteArray::number(kVersionCode);
}

QByteArray buildRequest(const QByteArray &pathAndQuery, const WebEndpoint &endpoint)
{
    QByteArray host = endpoint.host.toLatin1();
    if (endpoint.port != 80)
        host += ':' + QByteArray::number(endpoint.port);
    return "GET " + pathAndQuery + " HTTP/1.1\r\nHost: " + host + "\r\n\r\n";
}

WebAnswer classifyStatusLine(const QByteArray &line)
{
    if (line.isEmpty())
        return WebAnswer::NoAnswer;
    // The final group demands a space or the end after three digits: "HTTP/1.1 200" is accepted
    // without a reason phrase, "HTTP/1.1 2000" is not.
    static const QRegularExpression status(QStringLiteral("^HTTP/1\\.[0-9] ([0-9]{3})( |$)"));
    const QRegularExpressionMatch match = status.match(QString::fromLatin1(line));
    if (!match.hasMatch())
        return WebAnswer::Other;
    const QString code = match.captured(1);
    if (code == QLatin1String("200"))
        return WebAnswer::Ok200;
    if (code == QLatin1String("404"))
        return WebAnswer::NotFound404;
    return WebAnswer::Other;
}

QByteArray WebServiceClient::Exchange(const QByteArray &pathAndQuery) const
{
    QTcpSocket socket;
    socket.connectToHost(endpoint_.host, endpoint_.port);
    if (!socket.waitForConnected(timeouts_.connectMs))
        return {};
    const QByteArray request = buildRequest(pathAndQuery, endpoint_);
    if (socket.write(request) != request.size())
        return {};
    // One deadline spans both sending and receiving, so a server that trickles bytes cannot
    // prolong the wait.
    QDeadlineTimer deadline(timeouts_.replyMs);
    while (socket.bytesToWrite() > 0 && !deadline.hasExpired())
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return {};
    QByteArray received;
    for (;;) {
        // Reads no more than the room left under the limit. The search covers everything received
        // so far, so a CR LF split between two reads is still found.
        received += socket.read(kMaxStatusLine - received.size());
        if (const qsizetype end = received.indexOf("\r\n"); end >= 0) {
            received.truncate(end);
            break;
        }
        if (received.size() >= kMaxStatusLine || deadline.hasExpired())
            return {};
        // Bytes may already be buffered when the wait fails, for instance after the server closes;
        // the loop then goes round again to read them.
        if (!socket.waitForReadyRead(int(deadline.remainingTime())) && socket.bytesAvailable() == 0) {
            // Closed by the server: a line without its CR LF still counts; a time-out does not.
            if (socket.state() == QAbstractSocket::ConnectedState)
                return {};
            break;
        }
    }
    // Drops the connection at once, leaving the rest of the reply unread.
    socket.abort();
    return received;
}

} // namespace tavmap
