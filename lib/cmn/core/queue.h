// The library's container for pending work: a locked, singly linked list of records that stay the caller's, optionally
// kept in order of priority. An element is any record with a member `link` that points to its own type, and is in one
// queue at a time. Any thread may use a queue; its lock is recursive.
#pragma once

#include <cstdint>

#include "lib/cmn/core/abort_message.h"
#include "lib/win/core/locks.h"

// Smaller comes first. Wide enough for an address, which is the default priority.
using QueuePriority = uintptr_t;
constexpr QueuePriority kEmptyQueuePriority = 0xFFFFFFFF;

// What `qiterate` returns when nothing stopped it.
constexpr int32_t kWholeQueueWalked = -1;

template <typename T>
struct Queue {
    using Element = T;
    using PriorityFunction = QueuePriority (*)(const T& element, void* userData);

    int32_t count = 0;
    bool changed = false;
    bool ownsLock = false;
    T* head = nullptr;
    T* tail = nullptr;
    PriorityFunction priority = nullptr;
    void* userData = nullptr;
    CriticalSection* lock = nullptr;  // null until the queue is initialised
};

template <typename T>
QueuePriority qdefaultpriority(const T& element, void*) {
    return reinterpret_cast<QueuePriority>(&element);
}

namespace queue_detail {

// Holds a queue's lock for one operation. Reports, and tests false, when the queue has none.
class Access {
public:
    template <typename T>
    explicit Access(const Queue<T>& queue, const char* operation = __builtin_FUNCTION())
        : hold_(queue.lock), ready_(queue.lock != nullptr) {
        if (!ready_) reportUninitialised(operation, &queue);
    }
    explicit operator bool() const { return ready_; }

private:
    static void reportUninitialised(const char* operation, const void* queue);

    ScopedLock hold_;
    bool ready_;
};

template <typename T>
QueuePriority priorityOf(const Queue<T>& queue, const T& element) {
    return queue.priority ? queue.priority(element, queue.userData) : qdefaultpriority(element, nullptr);
}

// A null predecessor links the element as the head.
template <typename T>
void linkAfter(Queue<T>& queue, T* predecessor, T* element) {
    T*& slot = predecessor ? predecessor->link : queue.head;
    element->link = slot;
    slot = element;
    if (!element->link) queue.tail = element;
    ++queue.count;
    queue.changed = true;
}

// Returns the element, or null when it is not in the queue.
template <typename T>
T* qunlink(Queue<T>& queue, T* element) {
    T* predecessor = nullptr;
    T* found = queue.head;
    while (found && found != element) {
        predecessor = found;
        found = found->link;
    }
    if (!found) return nullptr;
    (predecessor ? predecessor->link : queue.head) = found->link;
    if (queue.tail == found) queue.tail = predecessor;
    found->link = nullptr;
    --queue.count;
    queue.changed = true;
    return found;
}

template <typename T>
T* qskip(T* element, int32_t links) {
    for (; element && links > 0; --links) element = element->link;
    return links < 0 ? nullptr : element;
}

template <typename T, typename Predicate>
T* first(const Queue<T>& queue, Predicate&& matches) {
    T* element = queue.head;
    while (element && !matches(*element)) element = element->link;
    return element;
}

template <typename T>
T* firstWithPriority(const Queue<T>& queue, QueuePriority wanted) {
    T* element = first(queue, [&](const T& each) { return priorityOf(queue, each) >= wanted; });
    return element && priorityOf(queue, *element) == wanted ? element : nullptr;
}

}  // namespace queue_detail

// Set-up. Peers share one lock, so that holding it makes a move from one to the other atomic.

template <typename T>
void qinit(Queue<T>& queue, typename Queue<T>::PriorityFunction priority = nullptr, void* userData = nullptr) {
    queue = {.ownsLock = true, .priority = priority, .userData = userData, .lock = alloccriticalsection()};
}

template <typename T, typename Other>
void qinitpeer(Queue<T>& queue, typename Queue<T>::PriorityFunction priority, void* userData,
               const Queue<Other>& peer) {
    queue = {.priority = priority, .userData = userData, .lock = peer.lock};
    const queue_detail::Access access(queue);
}

// The elements are left to the caller.
template <typename T>
void qfree(Queue<T>& queue) {
    if (!queue_detail::Access(queue)) return;
    if (queue.ownsLock) freecriticalsection(queue.lock);
    queue = {};
}

// Prefer `ScopedLock hold(queue.lock)`.
template <typename T>
void qlock(Queue<T>& queue) {
    enterlock(queue.lock);
}

template <typename T>
void qunlock(Queue<T>& queue) {
    leavelock(queue.lock);
}

// Adding: at the head, at the tail, or in order of priority and before its equals. A null element is ignored.

template <typename T>
void qpush(Queue<T>& queue, typename Queue<T>::Element* element) {
    const queue_detail::Access access(queue);
    if (access && element) queue_detail::linkAfter<T>(queue, nullptr, element);
}

template <typename T>
void qbottom(Queue<T>& queue, typename Queue<T>::Element* element) {
    const queue_detail::Access access(queue);
    if (access && element) queue_detail::linkAfter(queue, queue.tail, element);
}

template <typename T>
void qinsert(Queue<T>& queue, typename Queue<T>::Element* element) {
    const queue_detail::Access access(queue);
    if (!access || !element) return;
    const QueuePriority priority = queue_detail::priorityOf(queue, *element);
    T* predecessor = nullptr;
    for (T* each = queue.head; each && queue_detail::priorityOf(queue, *each) < priority; each = each->link) {
        predecessor = each;
    }
    queue_detail::linkAfter(queue, predecessor, element);
}

// Taking out. Each returns the element, or null when there is none.

template <typename T>
T* qpop(Queue<T>& queue) {
    const queue_detail::Access access(queue);
    return access ? queue_detail::qunlink(queue, queue.head) : nullptr;
}

template <typename T>
T* qpoplast(Queue<T>& queue) {
    const queue_detail::Access access(queue);
    return access ? queue_detail::qunlink(queue, queue.tail) : nullptr;
}

template <typename T>
bool qremove(Queue<T>& queue, typename Queue<T>::Element* element) {
    const queue_detail::Access access(queue);
    return access && queue_detail::qunlink(queue, element);
}

// `matches` is called as bool(T&), here and in `qfind`.
template <typename T, typename Predicate>
T* qfetch(Queue<T>& queue, Predicate&& matches) {
    const queue_detail::Access access(queue);
    return access ? queue_detail::qunlink(queue, queue_detail::first(queue, matches)) : nullptr;
}

template <typename T>
T* qfetchindex(Queue<T>& queue, int32_t index) {
    const queue_detail::Access access(queue);
    return access ? queue_detail::qunlink(queue, queue_detail::qskip(queue.head, index)) : nullptr;
}

// Takes the element that follows `element` with `skipped` others between them.
template <typename T>
T* qfetchnext(Queue<T>& queue, typename Queue<T>::Element* element, int32_t skipped) {
    const queue_detail::Access access(queue);
    T* found = access ? queue_detail::qskip(element, skipped + 1) : nullptr;
    if (!found || queue_detail::qunlink(queue, found)) return found;
    abortmessage("qfetchnext - FOUND ELEMENT THAT COULD NOT BE REMOVED!");
    return nullptr;
}

template <typename T>
T* qfetchpriority(Queue<T>& queue, QueuePriority priority) {
    const queue_detail::Access access(queue);
    return access ? queue_detail::qunlink(queue, queue_detail::firstWithPriority(queue, priority)) : nullptr;
}

// Looking. Nothing is removed.

template <typename T>
int32_t qlength(const Queue<T>& queue) {
    const queue_detail::Access access(queue);
    return queue.count;
}

// -1 when the element is not in the queue.
template <typename T>
int32_t qposition(const Queue<T>& queue, const typename Queue<T>::Element* element) {
    const queue_detail::Access access(queue);
    if (!access || !element) return -1;
    const QueuePriority priority = queue_detail::priorityOf(queue, *element);
    int32_t position = 0;
    for (const T* each = queue.head; each; each = each->link, ++position) {
        if (each == element) return position;
        if (queue.priority && queue_detail::priorityOf(queue, *each) > priority) break;
    }
    return -1;
}

template <typename T>
QueuePriority qlowpriority(const Queue<T>& queue) {
    const queue_detail::Access access(queue);
    return queue.head ? queue_detail::priorityOf(queue, *queue.head) : kEmptyQueuePriority;
}

template <typename T>
QueuePriority qhighpriority(const Queue<T>& queue) {
    const queue_detail::Access access(queue);
    return queue.tail ? queue_detail::priorityOf(queue, *queue.tail) : kEmptyQueuePriority;
}

template <typename T, typename Predicate>
T* qfind(const Queue<T>& queue, Predicate&& matches) {
    const queue_detail::Access access(queue);
    return queue_detail::first(queue, matches);
}

template <typename T>
T* qfindindex(const Queue<T>& queue, int32_t index) {
    const queue_detail::Access access(queue);
    return queue_detail::qskip(queue.head, index);
}

template <typename T>
T* qfindpriority(const Queue<T>& queue, QueuePriority priority) {
    const queue_detail::Access access(queue);
    return queue_detail::firstWithPriority(queue, priority);
}

// Calls bool visit(T&) for each element, without the lock. The walk stops when a call returns false or the queue
// changes, and then returns the number of calls made.
template <typename T, typename Visitor>
int32_t qiterate(Queue<T>& queue, Visitor&& visit) {
    const queue_detail::Access access(queue);
    if (!access) return 0;
    const bool wasChanged = queue.changed;
    queue.changed = false;
    int32_t visited = 0;
    for (T* element = queue.head; element; element = element->link) {
        leavelock(queue.lock);
        const bool goOn = visit(*element);
        enterlock(queue.lock);
        ++visited;
        if (!goOn) queue.changed = true;
        if (queue.changed) break;
    }
    const bool stoppedEarly = queue.changed;
    queue.changed = wasChanged;
    return stoppedEarly ? visited : kWholeQueueWalked;
}

// `qiterate` with the lock held throughout.
template <typename T, typename Visitor>
int32_t qsafeiterate(Queue<T>& queue, Visitor&& visit) {
    const queue_detail::Access access(queue);
    return access ? qiterate(queue, visit) : 0;
}
