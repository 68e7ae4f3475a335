/*
 * Gives a blocking client a real TCP peer within the same process. The constructor starts a thread
 * that owns the server, its sockets and an event loop, and returns only once the port is known;
 * the destructor ends that loop and joins the thread. What was received and the connection count
 * are shared between the threads under one mutex.
 */
#pragma once
// A one-purpose web server on 127.0.0.1 (an ephemeral port) in a thread of its own, so the program's
// blocking client can talk to it: it records what it receives and answers every request with the
// scripted bytes, closes at once, or keeps silent.

#include <QByteArray>
#include <QEventLoop>
#include <QHostAddress>
#include <QMutex>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <memory>

namespace tavmap::testing {

class LoopbackServer {
public:
    enum class Mode { Reply, CloseAtOnce, Silent };

    explicit LoopbackServer(QByteArray reply, Mode mode = Mode::Reply) : reply_(std::move(reply)), mode_(mode)
    {
        thread_.reset(QThread::create([this] { Run(); }));
        thread_->start();
        // Waits until Run has set port_ and loop_; without this Port() could give 0 and the
        // destructor could meet a null loop.
        ready_.acquire();
    }
    ~LoopbackServer()
    {
        // Queued, so that quit runs inside the loop's own thread; a direct call made before exec
        // had begun would be lost.
        QMetaObject::invokeMethod(loop_, &QEventLoop::quit, Qt::QueuedConnection);
        thread_->wait();
    }
    LoopbackServer(const LoopbackServer &) = delete;
    LoopbackServer &operator=(const LoopbackServer &) = delete;

    quint16 Port() const { return port_; }
    QByteArray Received() const
    {
        QMutexLocker lock(&mutex_);
        return received_;
    }
    int Connections() const
    {
        QMutexLocker lock(&mutex_);
        return connections_;
    }

private:
    void Run()
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        port_ = server.serverPort();
        QEventLoop loop;
        loop_ = &loop;
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                {
                    QMutexLocker lock(&mutex_);
                    ++connections_;
                }
                if (mode_ == Mode::CloseAtOnce) {
                    socket->close();
                    continue;
                }
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    bool complete = false;
                    {
                        QMutexLocker lock(&mutex_);
                        received_ += socket->readAll();
                        // A request may arrive in pieces, so its closing empty line is sought in
                        // the gathered bytes and not in the latest piece.
                        complete = received_.contains("\r\n\r\n");
                    }
                    if (complete && mode_ == Mode::Reply) {
                        socket->write(reply_);
                        // Closes only after the pending reply bytes have been written.
                        socket->disconnectFromHost();
                    }
                });
            }
        });
        ready_.release();
        loop.exec();
    }

    QByteArray reply_;
    Mode mode_;
    std::unique_ptr<QThread> thread_;
    QSemaphore ready_;
    // Points at a local of Run, so it is valid only while that function is running.
    QEventLoop *loop_ = nullptr;
    quint16 port_ = 0;
    mutable QMutex mutex_;
    QByteArray received_;
    int connections_ = 0;
};

} // namespace tavmap::testing
