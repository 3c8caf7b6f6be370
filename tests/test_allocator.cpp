// The memory that a reading frees stays with the process for the next one.
#include "allocator.h"

#include <QtTest>

#include <cstdlib>
#include <cstring>

#if defined(__unix__)
#include <sys/resource.h>
#endif

class TestAllocator : public QObject {
    Q_OBJECT

private slots:
    void freedTableIsReusedWithoutNewPages();
};

#if defined(__GLIBC__) && defined(__unix__) && !defined(__SANITIZE_ADDRESS__)
namespace {

long minorFaults()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_minflt;
}

// The pages the process is given while a new block is filled, as a reading
// fills its table, and freed again.
long faultsOfFilling(std::size_t bytes)
{
    const long before = minorFaults();
    char* block = static_cast<char*>(std::malloc(bytes));
    if (!block)
        return -1;
    std::memset(block, 1, bytes);
    asm volatile("" : : "r"(block) : "memory"); // the block is used: not optimised away
    std::free(block);
    return minorFaults() - before;
}

} // namespace
#endif

void TestAllocator::freedTableIsReusedWithoutNewPages()
{
#if defined(__GLIBC__) && defined(__unix__) && !defined(__SANITIZE_ADDRESS__)
    keepFreedMemoryForReuse();
    // A maximal lesson's table is 3 MiB: without the setting, glibc maps a
    // block this size on its own, unmaps it when freed, and the next one
    // comes from new pages of the heap.
    constexpr std::size_t kTable = std::size_t(4) << 20;
    const long first = faultsOfFilling(kTable);
    const long again = faultsOfFilling(kTable);
    QVERIFY2(first >= 512, qPrintable(QStringLiteral("the first filling took only %1 new pages").arg(first)));
    QVERIFY2(again < 64, qPrintable(QStringLiteral("the second filling took %1 new pages").arg(again)));
#else
    QSKIP("only glibc's own allocator has the setting");
#endif
}

QTEST_GUILESS_MAIN(TestAllocator)
#include "test_allocator.moc"
