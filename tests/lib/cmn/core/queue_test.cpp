/*
 * Tests an intrusive priority queue that chains jobs owned by the caller, from the lowest priority
 * to the highest. The fixture puts the same four jobs in before each of its tests, and these then
 * find, take out, walk over and put back jobs. They read the order through names(), which adds a
 * marker at the tail and takes it off again.
 */
#include "lib/cmn/core/queue.h"

#include <gtest/gtest.h>

#include "tests/support/recorded_reports.h"

namespace {

struct Job {
    char name;
    QueuePriority priority;
    Job* link = nullptr;
};

class JobQueue : public testing::Test {
protected:
    JobQueue() {
        qinit(queue_, [](const Job& job, void*) { return job.priority; });
        // The newer of two equals goes in front: a5, b3, c5, d1 end up as d1, b3, c5, a5.
        for (Job& job : jobs_) qinsert(queue_, &job);
    }

    // Also proves that the tail and the count are right.
    std::string names() {
        // The marker must be popped before this function returns, as the queue points to this
        // local. Its priority is 0, yet qbottom puts it last.
        Job last = {'.'};
        qbottom(queue_, &last);
        std::string text;
        for (int32_t i = 0; i < qlength(queue_) - 1; ++i) text += qfindindex(queue_, i)->name;
        EXPECT_EQ(qpoplast(queue_), &last);
        return text;
    }

    Job jobs_[4] = {{'a', 5}, {'b', 3}, {'c', 5}, {'d', 1}};
    Queue<Job> queue_;
};

TEST_F(JobQueue, SortsWithTheNewestFirstAmongEquals) {
    EXPECT_EQ(names(), "dbca");
    EXPECT_EQ(qlowpriority(queue_), 1u);
    EXPECT_EQ(qhighpriority(queue_), 5u);
    EXPECT_EQ(qposition(queue_, &jobs_[0]), 3);
    EXPECT_EQ(qfindpriority(queue_, 4), nullptr);
}

TEST_F(JobQueue, StaysWholeWhereverAnElementIsTakenOut) {
    // Counting starts at 0 on the job after d: b is 0, c is 1 and a is 2.
    EXPECT_EQ(qfetchnext(queue_, &jobs_[3], 2), &jobs_[0]);
    EXPECT_EQ(names(), "dbc");
    EXPECT_FALSE(qremove(queue_, &jobs_[0]));
    EXPECT_EQ(qfetchindex(queue_, 3), nullptr);
    EXPECT_EQ(qfetchpriority(queue_, 3), &jobs_[1]);
    EXPECT_EQ(jobs_[1].link, nullptr);
    EXPECT_EQ(qfetch(queue_, [](const Job& job) { return job.name == 'd'; }), &jobs_[3]);
    EXPECT_EQ(qpop(queue_), &jobs_[2]);
    EXPECT_EQ(qpop(queue_), nullptr);
    EXPECT_EQ(qlowpriority(queue_), kEmptyQueuePriority);
    qpush(queue_, &jobs_[0]);
    EXPECT_EQ(names(), "a");
}

TEST_F(JobQueue, AWalkStopsWhenToldOrWhenTheQueueChanges) {
    EXPECT_EQ(qiterate(queue_, [](Job&) { return true; }), kWholeQueueWalked);
    EXPECT_EQ(qsafeiterate(queue_, [](Job& job) { return job.name != 'c'; }), 3);
    // Removing b makes the callback return true, so it is the change to the queue that ends the
    // walk at 2.
    EXPECT_EQ(qiterate(queue_, [&](Job& job) { return job.name != 'b' || qremove(queue_, &job); }), 2);
}

TEST_F(JobQueue, ARemovalThatFindsNothingLeavesTheChangedMarkAsItWas) {
    Job stranger = {'x', 2};
    for (const bool changed : {false, true}) {
        queue_.changed = changed;
        EXPECT_FALSE(qremove(queue_, &stranger));
        EXPECT_FALSE(qremove(queue_, static_cast<Job*>(nullptr)));
        EXPECT_EQ(qposition(queue_, &stranger), -1);
        // A mark set before the walk does not stop it, and is still set afterwards.
        EXPECT_EQ(qiterate(queue_, [](Job&) { return true; }), kWholeQueueWalked);
        EXPECT_EQ(qiterate(queue_, [](Job&) { return false; }), 1);
        EXPECT_EQ(queue_.changed, changed);
    }
    EXPECT_EQ(qfetchindex(queue_, 0), &jobs_[3]);
    EXPECT_EQ(qfetchindex(queue_, -1), nullptr);
    EXPECT_EQ(names(), "bca");
}

TEST(Queue, WithoutAPriorityFunctionOrdersByAddress) {
    // Array elements have rising addresses, so the result is abcd whatever the priorities or the
    // insertion order.
    Job jobs[4] = {{'a', 9}, {'b', 0}, {'c', 5}, {'d', 1}};
    Queue<Job> queue;
    qinit(queue);
    for (const int index : {2, 0, 3, 1}) qinsert(queue, &jobs[index]);
    std::string order;
    while (Job* job = qpop(queue)) order += job->name;
    EXPECT_EQ(order, "abcd");
    EXPECT_EQ(qlength(queue), 0);

    RecordedReports reports;
    qfree(queue);
    qinsert(queue, &jobs[0]);
    EXPECT_TRUE(reports.take("qinsert - UNINITIALIZED QUEUE"));
    EXPECT_EQ(qiterate(queue, [](Job&) { return true; }), 0);
    EXPECT_TRUE(reports.take("qiterate - UNINITIALIZED QUEUE"));
    EXPECT_EQ(jobs[0].link, nullptr);
}

TEST_F(JobQueue, APeerSharesTheLockWithoutOwningIt) {
    RecordedReports reports;
    Queue<Job> peer;
    qinitpeer(peer, nullptr, nullptr, queue_);
    EXPECT_EQ(peer.lock, queue_.lock);
    qfree(peer);
    // Had freeing the peer released the shared lock, a new allocation could hand out the same one.
    EXPECT_NE(alloccriticalsection(), queue_.lock);
    EXPECT_EQ(qpop(peer), nullptr);
    EXPECT_TRUE(reports.take("qpop - UNINITIALIZED QUEUE"));
}

}  // namespace
