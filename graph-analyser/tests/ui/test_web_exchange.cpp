// The blocking exchange of the web service client against a server on 127.0.0.1.

#include "net/web_service.h"

#include "support/loopback_server.h"

#include <gtest/gtest.h>

namespace tavmap::testing {
namespace {

WebServiceClient loopbackClient(const LoopbackServer &server)
{
    return WebServiceClient(WebEndpoint{QStringLiteral("127.0.0.1"), server.Port()}, WebTimeouts{2000, 300});
}

TEST(WebService, ExchangeSendsTheExactRequestAndReadsTheFirstLine)
{
    LoopbackServer server("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    const QByteArray line = loopbackClient(server).Exchange(buildUpdatePath());
    EXPECT_EQ(line, QByteArray("HTTP/1.1 404 Not Found"));
    EXPECT_EQ(server.Received(), "GET /LastVersion.php?currentVersion=1033 HTTP/1.1\r\nHost: 127.0.0.1:"
                                     + QByteArray::number(server.Port()) + "\r\n\r\n");
}

TEST(WebService, SilenceAndAnAtOnceClosedConnectionAreNoAnswer)
{
    LoopbackServer silent(QByteArray(), LoopbackServer::Mode::Silent);
    EXPECT_EQ(loopbackClient(silent).Ask(buildUpdatePath()), WebAnswer::NoAnswer);
    LoopbackServer closing(QByteArray(), LoopbackServer::Mode::CloseAtOnce);
    EXPECT_EQ(loopbackClient(closing).Ask(buildUpdatePath()), WebAnswer::NoAnswer);
    EXPECT_EQ(closing.Connections(), 1);
}

// The reply's first line is read up to 1024 bytes, its CR LF included; a longer one is no answer.
TEST(WebService, TheLongestStatusLineIsReadAndOneByteMoreIsNot)
{
    const QByteArray longest = "HTTP/1.1 200 " + QByteArray(1022 - 13, 'k');
    LoopbackServer server(longest + "\r\n\r\n");
    EXPECT_EQ(loopbackClient(server).Exchange(buildUpdatePath()), longest);
    LoopbackServer longer(longest + "k\r\n\r\n");
    EXPECT_EQ(loopbackClient(longer).Exchange(buildUpdatePath()), QByteArray());
}

} // namespace
} // namespace tavmap::testing
