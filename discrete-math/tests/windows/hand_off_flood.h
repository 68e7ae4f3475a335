#pragma once
// Many second starts at once, as plain socket clients: each connects, sends its hand-off message and
// waits for the running copy's one-byte answer without blocking the others.

#include "framework/windows/single_instance.h"

#include <QElapsedTimer>
#include <QFile>

#include <atomic>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace kest::test {

struct FloodAnswers {
    int acked = 0;
    int refused = 0;
    // Connected and sent, but no answer before the end (or the connection closed without one).
    int silent = 0;
    // Could not connect or send at all.
    int failed = 0;
};

// n clients one after another, then their answers until `enough` have come or boundMs has passed.
// answered counts the answers as they arrive (for a server that waits on them).
inline FloodAnswers FloodHandOffs(const QString &path, int n, const QString &name, int enough,
                                  std::atomic<int> &answered, int boundMs)
{
    FloodAnswers result;
    const QByteArray message = EncodeHandOff(name);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    if (std::size_t(encoded.size()) >= sizeof(address.sun_path)) {
        result.failed = n;
        return result;
    }
    std::memcpy(address.sun_path, encoded.constData(), std::size_t(encoded.size()));
    const timeval sendBound{boundMs / 1000, 0};

    std::vector<pollfd> clients;
    for (int i = 0; i < n; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            ++result.failed;
            continue;
        }
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendBound, sizeof(sendBound));
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0
            || ::write(fd, message.constData(), std::size_t(message.size())) != message.size()) {
            ::close(fd);
            ++result.failed;
            continue;
        }
        clients.push_back({fd, POLLIN, 0});
    }

    QElapsedTimer timer;
    timer.start();
    std::size_t open = clients.size();
    while (open > 0 && answered.load() < enough && timer.elapsed() < boundMs) {
        if (::poll(clients.data(), clients.size(), 50) <= 0)
            continue;
        for (pollfd &client : clients) {
            if (client.fd < 0 || client.revents == 0)
                continue;
            char reply = 0;
            const ssize_t got = ::read(client.fd, &reply, 1);
            if (got == 1 && reply == HandOffAck)
                ++result.acked;
            else if (got == 1 && reply == HandOffRefused)
                ++result.refused;
            else
                ++result.silent;
            ::close(client.fd);
            // A negative descriptor is skipped by poll.
            client.fd = -1;
            --open;
            ++answered;
        }
    }
    for (pollfd &client : clients)
        if (client.fd >= 0) {
            ::close(client.fd);
            ++result.silent;
        }
    return result;
}

} // namespace kest::test
