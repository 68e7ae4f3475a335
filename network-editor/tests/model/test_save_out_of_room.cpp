// A save that runs out of room must fail and keep the old file: the writers see every short write.

#include "file_test_helpers.h"

#include "model/binary_network_file.h"
#include "model/krackplot_file.h"
#include "model/xml_network_file.h"

#include <sys/resource.h>

#include <csignal>
#include <functional>

namespace zelt::testing {
namespace {

// Caps the size of files this process writes, as a full disk would; restores the cap on leaving.
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes)
    {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit capped = previous_;
        capped.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeCap()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

using Writer = std::function<SaveStatus(const GrafWithPtr &, const QString &)>;

TEST_F(FileTest, ASaveThatRunsOutOfRoomFailsAndKeepsTheOldFile)
{
    const std::pair<const char *, Writer> writers[] = {
        {"big.net", [](const GrafWithPtr &g, const QString &f) { return SaveNetFile(g, f); }},
        {"big.next", [](const GrafWithPtr &g, const QString &f) { return SaveXMLFile(g, f); }},
        {"big.kp",
         [](const GrafWithPtr &g, const QString &f) {
             return WriteKrackPlotFile(g, f, KrackPlotSaveOptions{});
         }},
    };
    const auto big = MakeNetwork(false, 99, {{1, 2}, {2, 3}, {50, 99}});
    const QByteArray old("old contents");
    for (const auto &[name, write] : writers) {
        SCOPED_TRACE(name);
        const QString file = path(QString::fromLatin1(name));
        writeFile(file, old);
        SaveStatus result;
        {
            FileSizeCap cap(1024);
            result = write(*big, file);
        }
        EXPECT_EQ(result.result, SaveResult::Failed);
        EXPECT_EQ(readFile(file), old);
        EXPECT_EQ(result.messages, (Messages{{MessageKind::Warning, NetSaveFailedMessage(file)}}));
    }
}

} // namespace
} // namespace zelt::testing
