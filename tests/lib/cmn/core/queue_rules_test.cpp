// Cases for queues, from their rules: order of adding and taking out, priority order, searches, walks, shared locks
// and the report for a queue that is not set up.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lib/cmn/core/queue.h"
#include "lib/win/core/threads.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// An element that carries its own link, so the queue chains the caller's objects and makes no
// nodes. With a single link a job can stand in one queue at a time, and it must outlive its stay
// there.
struct Job {
    Job* link = nullptr;
    int32_t id = 0;
    QueuePriority priority = 0;
};

QueuePriority jobPriority(const Job& job, void*) {
    return job.priority;
}

// Follows the links from the head and joins the ids into one string, so a whole queue can be
// compared at once. This reads clearly only while ids have one digit. The walk takes no lock, so
// no other thread may be changing the queue.
template <size_t N>
std::string order(const Queue<Job>& queue, const std::array<Job, N>&) {
    std::string ids;
    for (const Job* each = queue.head; each; each = each->link) {
        ids += std::to_string(each->id);
    }
    return ids;
}

class QueueRules : public testing::Test {
protected:
    void SetUp() override {
        for (int32_t i = 0; i < static_cast<int32_t>(jobs.size()); ++i) {
            jobs[i].id = i;
        }
        qinit(queue);
    }
    // Some tests free the queue themselves. qfree leaves the lock null, and freeing such a queue
    // again would raise a report, so the lock decides whether anything is left to free.
    void TearDown() override {
        if (queue.lock) qfree(queue);
    }
    // Appends at the tail whatever the priorities are, so the queue's order is exactly the order
    // of the list.
    void fillInOrder(std::initializer_list<int> ids) {
        for (const int id : ids) {
            qbottom(queue, &jobs[id]);
        }
    }
    std::string ids() const { return order(queue, jobs); }

    // Constructed before SetUp runs and destroyed after TearDown, so the started memory spans both
    // qinit and qfree.
    StartedMemory memory;
    std::array<Job, 8> jobs{};
    Queue<Job> queue;
};

TEST_F(QueueRules, ANewQueueIsEmptyAndOwnsItsLock) {
    EXPECT_EQ(qlength(queue), 0);
    EXPECT_TRUE(queue.ownsLock);
    EXPECT_NE(queue.lock, nullptr);
    EXPECT_EQ(qpop(queue), nullptr) << "nothing to pop";
    EXPECT_EQ(qpoplast(queue), nullptr);
    EXPECT_EQ(qlength(queue), 0);
    // An empty queue answers with the top value, which is also a valid priority, so the result
    // alone does not tell an empty queue from one whose element has that priority.
    EXPECT_EQ(qlowpriority(queue), 0xFFFFFFFFU);
    EXPECT_EQ(qhighpriority(queue), 0xFFFFFFFFU);
}

TEST_F(QueueRules, PushAddsAtTheHeadAndBottomAtTheTail) {
    qbottom(queue, &jobs[1]);
    qbottom(queue, &jobs[2]);
    qpush(queue, &jobs[0]);
    qbottom(queue, &jobs[3]);
    // Null elements are ignored: the length below stays at 4.
    qpush(queue, nullptr);
    qbottom(queue, nullptr);
    EXPECT_EQ(ids(), "0123");
    EXPECT_EQ(qlength(queue), 4);
    EXPECT_EQ(queue.tail, &jobs[3]);

    EXPECT_EQ(qpop(queue), &jobs[0]);
    EXPECT_EQ(jobs[0].link, nullptr) << "a removed element keeps no link";
    EXPECT_EQ(qpoplast(queue), &jobs[3]);
    EXPECT_EQ(jobs[2].link, nullptr) << "the new tail ends the chain";
    EXPECT_EQ(queue.tail, &jobs[2]);
    qbottom(queue, &jobs[5]);
    EXPECT_EQ(ids(), "125") << "the tail moved back";
    EXPECT_EQ(qpoplast(queue), &jobs[5]);
    EXPECT_EQ(qpoplast(queue), &jobs[2]);
    EXPECT_EQ(qpoplast(queue), &jobs[1]);
    EXPECT_EQ(queue.head, nullptr);
    EXPECT_EQ(queue.tail, nullptr);
    EXPECT_EQ(qlength(queue), 0);
}

TEST_F(QueueRules, InsertKeepsAscendingPriorityNewestFirstAmongEquals) {
    // The fixture's queue was set up without a priority function, so it is freed first and then
    // set up again with one.
    qfree(queue);
    qinit(queue, jobPriority);
    // The expected order lists job ids from head to tail. For 5 3 5 1: job 0 goes in, job 1 goes
    // before it, job 2 with an equal 5 goes in front of job 0, and job 3 becomes the head, which
    // gives 3120. In the last case a signed comparison would give 2013 instead.
    constexpr struct {
        const char* name;
        std::array<QueuePriority, 4> priorities;  // of jobs 0..3, inserted in that order
        const char* order;
    } kCases[] = {
        {"5 3 5 1", {5, 3, 5, 1}, "3120"},
        {"all equal", {4, 4, 4, 4}, "3210"},
        {"already ascending", {1, 2, 3, 4}, "0123"},
        {"descending", {4, 3, 2, 1}, "3210"},
        {"unsigned: the top value comes last", {0xFFFFFFFF, 0, 0x80000000, 7}, "1320"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The case before leaves three jobs queued. They must come out before the same objects are
        // linked in again.
        while (qpop(queue)) {
        }
        for (int i = 0; i < 4; ++i) {
            jobs[i].priority = c.priorities[i];
            qinsert(queue, &jobs[i]);
        }
        EXPECT_EQ(ids(), c.order);
        EXPECT_EQ(qlowpriority(queue), jobs[c.order[0] - '0'].priority);
        EXPECT_EQ(qhighpriority(queue), jobs[c.order[3] - '0'].priority);
        EXPECT_EQ(qpop(queue)->id, c.order[0] - '0') << "pop takes the lowest value";
    }
}

TEST_F(QueueRules, WithoutAPriorityFunctionInsertOrdersByAddress) {
    // The jobs lie in one array, so a higher index means a higher address, and ordering by address
    // shows up as ascending ids.
    for (const int id : {5, 2, 7, 0, 3}) {
        qinsert(queue, &jobs[id]);
    }
    EXPECT_EQ(ids(), "02357");
}

TEST_F(QueueRules, FetchingByIndexAndByDistance) {
    constexpr struct {
        const char* name;
        int32_t index;
        int found;  // -1: none
        const char* left;
    } kIndexCases[] = {
        {"the head", 0, 0, "1234"},           {"the middle", 2, 2, "0134"},          {"the tail", 4, 4, "0123"},
        {"one past the end", 5, -1, "01234"}, {"far past the end", 40, -1, "01234"},
    };
    for (const auto& c : kIndexCases) {
        SCOPED_TRACE(c.name);
        while (qpop(queue)) {
        }
        fillInOrder({0, 1, 2, 3, 4});
        EXPECT_EQ(qfindindex(queue, c.index), c.found < 0 ? nullptr : &jobs[c.found]) << "find leaves it";
        EXPECT_EQ(qlength(queue), 5);
        EXPECT_EQ(qfetchindex(queue, c.index), c.found < 0 ? nullptr : &jobs[c.found]);
        EXPECT_EQ(ids(), c.left);
        // Appending after the removal tests the tail pointer. Had it still pointed at a removed
        // job 4, job 7 would hang behind that job and be missing from the walk.
        qbottom(queue, &jobs[7]);
        EXPECT_EQ(ids(), std::string(c.left) + "7") << "the tail is still right";
    }

    // The count is of elements passed over after the starting one, so the result is from + skipped
    // + 1: from job 0 with 3 skipped comes job 4. From job 3 with 1 skipped it would be job 5,
    // past the tail, so nothing is taken.
    constexpr struct {
        const char* name;
        int from;
        int32_t skipped;
        int found;
        const char* left;
    } kNextCases[] = {
        {"the next one", 1, 0, 2, "0134"},
        {"two on", 1, 1, 3, "0124"},
        {"the tail, from the head", 0, 3, 4, "0123"},
        {"past the tail", 3, 1, -1, "01234"},
    };
    for (const auto& c : kNextCases) {
        SCOPED_TRACE(c.name);
        while (qpop(queue)) {
        }
        fillInOrder({0, 1, 2, 3, 4});
        EXPECT_EQ(qfetchnext(queue, &jobs[c.from], c.skipped), c.found < 0 ? nullptr : &jobs[c.found]);
        EXPECT_EQ(ids(), c.left);
        EXPECT_EQ(qlength(queue), static_cast<int32_t>(std::string(c.left).size()));
    }
}

// Counting on from an element follows its links, which may lead out of the queue.
TEST_F(QueueRules, AnElementFoundOutsideTheQueueIsReportedNotReturned) {
    fillInOrder({0, 1});
    jobs[5].link = &jobs[6];  // a chain of the caller's own, in no queue
    RecordedReports reports;
    // The link leads from job 5 to job 6, but job 6 cannot be removed from a queue that does not
    // hold it. The call therefore returns null, and the queue's order and length stay as they
    // were.
    EXPECT_EQ(qfetchnext(queue, &jobs[5], 0), nullptr);
    EXPECT_TRUE(reports.take("qfetchnext - FOUND ELEMENT THAT COULD NOT BE REMOVED!"));
    EXPECT_EQ(ids(), "01");
    EXPECT_EQ(qlength(queue), 2);
    jobs[5].link = nullptr;
}

TEST_F(QueueRules, FetchingByPriorityStopsAtTheFirstAsHigh) {
    qfree(queue);
    qinit(queue, jobPriority);
    // Added at the tail, so not in priority order: the search gives up at the first priority at least as high.
    constexpr std::array<QueuePriority, 5> kPriorities = {2, 7, 3, 7, 9};
    // Looking for 3 passes the 2 and stops at the 7 of job 1, so job 2 is not found although its
    // priority is 3. Looking for 9 passes 2, 7, 3 and 7 and reaches job 4. Looking for 1 ends at
    // the head.
    constexpr struct {
        const char* name;
        QueuePriority wanted;
        int found;
    } kCases[] = {
        {"the head's", 2, 0},           {"the first of two", 7, 1}, {"behind a higher one", 3, -1},
        {"past every lower one", 9, 4}, {"below them all", 1, -1},  {"absent, between", 5, -1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        while (qpop(queue)) {
        }
        for (int i = 0; i < 5; ++i) {
            jobs[i].priority = kPriorities[i];
            qbottom(queue, &jobs[i]);
        }
        EXPECT_EQ(qfindpriority(queue, c.wanted), c.found < 0 ? nullptr : &jobs[c.found]);
        EXPECT_EQ(qlength(queue), 5);
        EXPECT_EQ(qfetchpriority(queue, c.wanted), c.found < 0 ? nullptr : &jobs[c.found]);
        EXPECT_EQ(qlength(queue), c.found < 0 ? 5 : 4);
    }
}

TEST_F(QueueRules, FetchAndFindTakeTheFirstMatch) {
    fillInOrder({0, 1, 2, 3, 4, 5});
    const auto isOdd = [](const Job& job) { return job.id % 2 == 1; };
    const auto isSix = [](const Job& job) { return job.id == 6; };
    EXPECT_EQ(qfind(queue, isOdd), &jobs[1]);
    EXPECT_EQ(qlength(queue), 6);
    EXPECT_EQ(qfetch(queue, isOdd), &jobs[1]);
    EXPECT_EQ(qfetch(queue, isOdd), &jobs[3]);
    EXPECT_EQ(qfind(queue, isSix), nullptr);
    EXPECT_EQ(qfetch(queue, isSix), nullptr);
    EXPECT_EQ(ids(), "0245");
}

TEST_F(QueueRules, RemovingAnAbsentElementChangesNothing) {
    fillInOrder({0, 1, 2});
    // Cleared by hand, so that the checks below show that failed removals leave the flag alone and
    // a successful one sets it.
    queue.changed = false;
    EXPECT_FALSE(qremove(queue, &jobs[5]));
    EXPECT_FALSE(qremove(queue, nullptr));
    EXPECT_FALSE(queue.changed);
    EXPECT_EQ(ids(), "012");
    EXPECT_EQ(qlength(queue), 3);
    EXPECT_TRUE(qremove(queue, &jobs[2]));
    EXPECT_TRUE(queue.changed);
    EXPECT_EQ(queue.tail, &jobs[1]);
    EXPECT_TRUE(qremove(queue, &jobs[0]));
    EXPECT_EQ(queue.head, &jobs[1]);
    EXPECT_FALSE(qremove(queue, &jobs[0])) << "already out";
    EXPECT_EQ(qlength(queue), 1);
}

TEST_F(QueueRules, PositionIsCountedFromTheHead) {
    fillInOrder({4, 2, 6});
    EXPECT_EQ(qposition(queue, &jobs[4]), 0);
    EXPECT_EQ(qposition(queue, &jobs[6]), 2);
    EXPECT_EQ(qposition(queue, &jobs[1]), -1);

    // With a priority function the search gives up at the first element whose priority exceeds the element's. (Whether
    // the default, by address, stops it too is not pinned here.)
    Queue<Job> ranked;
    qinit(ranked, jobPriority);
    // Jobs 0, 1, 3 and 5 are used because 4, 2 and 6 are still linked into the fixture's queue.
    // The priorities in queue order are 1, 9, 4, 9.
    jobs[0].priority = 1;
    jobs[1].priority = 9;
    jobs[3].priority = 4;
    jobs[5].priority = 9;
    qbottom(ranked, &jobs[0]);
    qbottom(ranked, &jobs[1]);
    qbottom(ranked, &jobs[3]);
    qbottom(ranked, &jobs[5]);
    EXPECT_EQ(qposition(ranked, &jobs[0]), 0);
    EXPECT_EQ(qposition(ranked, &jobs[1]), 1);
    EXPECT_EQ(qposition(ranked, &jobs[3]), -1) << "a 9 stands before the 4";
    EXPECT_EQ(qposition(ranked, &jobs[5]), 3) << "an equal priority does not stop the search";
    // This queue is local, so TearDown does not reach it: the test empties and frees it itself.
    while (qpop(ranked)) {
    }
    qfree(ranked);
}

TEST_F(QueueRules, AWalkCountsTheCallsWhenItStopsEarly) {
    fillInOrder({0, 1, 2, 3, 4});
    // The result counts the calls made, including the one that returned false: stopping at id 2
    // gives 3. A walk that reaches the end gives -1 instead of 5, which keeps it apart from a stop
    // on the last element.
    constexpr struct {
        const char* name;
        int stopAt;  // the id whose call returns false; -1 for none
        int32_t result;
    } kCases[] = {
        {"stopped on the third", 2, 3},
        {"stopped on the first", 0, 1},
        {"stopped on the last", 4, 5},
        {"walked whole", -1, -1},
    };
    for (const auto& c : kCases) {
        for (const bool safe : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (safe ? ", holding the lock" : ""));
            // Both starting values are needed: a walk that simply cleared the flag at its end
            // would pass with false alone. A flag already set before the walk must not end it
            // either.
            for (const bool changedBefore : {false, true}) {
                queue.changed = changedBefore;
                std::string seen;
                const auto visit = [&](Job& job) {
                    seen += std::to_string(job.id);
                    return job.id != c.stopAt;
                };
                EXPECT_EQ(safe ? qsafeiterate(queue, visit) : qiterate(queue, visit), c.result);
                EXPECT_EQ(seen, std::string("01234").substr(0, c.result < 0 ? 5 : c.result));
                EXPECT_EQ(queue.changed, changedBefore) << "the changed flag is put back";
            }
        }
    }
    Queue<Job> empty;
    qinit(empty);
    // An empty queue counts as walked whole, so the result is -1 and not 0, which is the answer
    // for a queue that is not set up.
    EXPECT_EQ(qiterate(empty, [](Job&) { return true; }), -1);
    qfree(empty);
}

TEST_F(QueueRules, AWalkEndsWhenTheQueueChangesUnderIt) {
    fillInOrder({0, 1, 2, 3, 4});
    std::string seen;
    const int32_t calls = qiterate(queue, [&](Job& job) {
        seen += std::to_string(job.id);
        // Removes an element still ahead of the walk. The visitor goes on returning true and jobs
        // 2 and 3 are still queued, yet the walk ends after this second call and returns 2, as for
        // an early stop.
        if (job.id == 1) qremove(queue, &jobs[4]);
        return true;
    });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(seen, "01");
    EXPECT_EQ(ids(), "0123");
}

TEST_F(QueueRules, PeersShareOneLock) {
    Queue<Job> peer;
    qinitpeer(peer, nullptr, nullptr, queue);
    EXPECT_EQ(peer.lock, queue.lock);
    EXPECT_FALSE(peer.ownsLock);
    // A move from one to the other under the shared lock.
    qbottom(queue, &jobs[1]);
    // Held across both calls, so that no other thread using the lock can find the job in neither
    // queue. Locking one queue covers its peer as well, because both hold the same lock.
    qlock(queue);
    qbottom(peer, qpop(queue));
    qunlock(queue);
    EXPECT_EQ(qlength(queue), 0);
    EXPECT_EQ(qlength(peer), 1);
    qpop(peer);
    qfree(peer);
    // The owner's lock outlives a freed peer.
    RecordedReports reports;
    qbottom(queue, &jobs[2]);
    EXPECT_EQ(qpop(queue), &jobs[2]);
    EXPECT_TRUE(reports.empty());

    // Never set up, so it has no lock to share, and qinitpeer reports that instead of setting up
    // the peer silently.
    Queue<Job> lonely;
    Queue<Job> orphan;
    qinitpeer(orphan, nullptr, nullptr, lonely);
    EXPECT_TRUE(reports.take("qinitpeer - UNINITIALIZED QUEUE"));
}

TEST_F(QueueRules, AFreedQueueIsReportedByEveryOperation) {
    qfree(queue);
    EXPECT_EQ(queue.lock, nullptr);
    RecordedReports reports;
    Job job;
    const auto anything = [](Job&) { return true; };
    // Each name must be the exact prefix of the report that its call raises. The lambdas capture
    // nothing, so they convert to plain function pointers and get the queue and the job as
    // arguments. The calls that take a function of their own are checked one by one after the
    // loop.
    const struct {
        const char* name;
        void (*use)(Queue<Job>&, Job&);
    } kOperations[] = {
        {"qpush", [](Queue<Job>& q, Job& j) { qpush(q, &j); }},
        {"qbottom", [](Queue<Job>& q, Job& j) { qbottom(q, &j); }},
        {"qinsert", [](Queue<Job>& q, Job& j) { qinsert(q, &j); }},
        {"qpop", [](Queue<Job>& q, Job&) { EXPECT_EQ(qpop(q), nullptr); }},
        {"qpoplast", [](Queue<Job>& q, Job&) { EXPECT_EQ(qpoplast(q), nullptr); }},
        {"qremove", [](Queue<Job>& q, Job& j) { EXPECT_FALSE(qremove(q, &j)); }},
        {"qfetchindex", [](Queue<Job>& q, Job&) { EXPECT_EQ(qfetchindex(q, 0), nullptr); }},
        {"qfetchpriority", [](Queue<Job>& q, Job&) { EXPECT_EQ(qfetchpriority(q, 0), nullptr); }},
        {"qlength", [](Queue<Job>& q, Job&) { EXPECT_EQ(qlength(q), 0); }},
        {"qposition", [](Queue<Job>& q, Job& j) { EXPECT_EQ(qposition(q, &j), -1); }},
        {"qlowpriority", [](Queue<Job>& q, Job&) { qlowpriority(q); }},
        {"qhighpriority", [](Queue<Job>& q, Job&) { qhighpriority(q); }},
        {"qfindindex", [](Queue<Job>& q, Job&) { EXPECT_EQ(qfindindex(q, 0), nullptr); }},
        {"qfindpriority", [](Queue<Job>& q, Job&) { EXPECT_EQ(qfindpriority(q, 0), nullptr); }},
        {"qfree", [](Queue<Job>& q, Job&) { qfree(q); }},
    };
    for (const auto& op : kOperations) {
        SCOPED_TRACE(op.name);
        // Each report is taken right after its call, so a missing one is traced to the operation
        // named in this round.
        op.use(queue, job);
        EXPECT_TRUE(reports.take(std::string(op.name) + " - UNINITIALIZED QUEUE "));
    }
    EXPECT_EQ(qfetch(queue, anything), nullptr);
    EXPECT_TRUE(reports.take("qfetch - UNINITIALIZED QUEUE "));
    EXPECT_EQ(qfind(queue, anything), nullptr);
    EXPECT_TRUE(reports.take("qfind - UNINITIALIZED QUEUE "));
    EXPECT_EQ(qfetchnext(queue, &job, 0), nullptr);
    EXPECT_TRUE(reports.take("qfetchnext - UNINITIALIZED QUEUE "));
    EXPECT_EQ(qiterate(queue, anything), 0);
    EXPECT_TRUE(reports.take("qiterate - UNINITIALIZED QUEUE "));
    EXPECT_EQ(qsafeiterate(queue, anything), 0);
    EXPECT_TRUE(reports.take("qsafeiterate - UNINITIALIZED QUEUE "));
}

// Producers on two threads share a queue with no locking of their own; every element arrives once.
struct Producer {
    // Both pointers are borrowed: the queue and the jobs must stay alive until the thread has been
    // joined.
    Queue<Job>* queue;
    std::array<Job, 200>* jobs;
};

void produce(void* parameter) {
    auto* producer = static_cast<Producer*>(parameter);
    for (Job& job : *producer->jobs) {
        qbottom(*producer->queue, &job);
        // Pauses now and then to vary how the two threads interleave. The sides pause at different
        // places: ids from 0 do so at index 0, 16 and so on, ids from 1000 at index 8 first, since
        // 1008 is a multiple of 16.
        if (job.id % 16 == 0) sleepms(0);
    }
}

TEST_F(QueueRules, ProducersOnTwoThreadsLoseNothing) {
    std::array<std::array<Job, 200>, 2> made{};
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 200; ++i) {
            // The id holds both the side and the index: 1037 is side 1, index 37, taken apart
            // again below by / 1000 and % 1000.
            made[side][i].id = side * 1000 + i;
        }
    }
    std::array<Producer, 2> producers = {Producer{&queue, &made[0]}, Producer{&queue, &made[1]}};
    std::array<ThreadRecord, 2> threads{};
    for (int side = 0; side < 2; ++side) {
        ASSERT_TRUE(
            createparamthread(produce, &producers[side], kDefaultStackSize, ThreadPriority::Normal, threads[side]));
    }
    // Both joins must come before the count, since a running producer could still be adding, and
    // before the local arrays that the threads use go away.
    jointhread(threads[0]);
    jointhread(threads[1]);
    EXPECT_EQ(qlength(queue), 400);
    // The next index expected from each side. How the two sides mix is up to the scheduler, so
    // just the order within a side is checked; a lost, repeated or swapped job breaks the
    // sequence.
    std::array<int, 2> next = {0, 0};
    while (Job* job = qpop(queue)) {
        const int side = job->id / 1000;
        EXPECT_EQ(job->id % 1000, next[side]) << "each producer's elements stay in its order";
        ++next[side];
    }
    EXPECT_EQ(next[0], 200);
    EXPECT_EQ(next[1], 200);
}

}  // namespace
