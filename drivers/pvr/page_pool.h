// The PowerVR module's memory: whole pages, handed out for records of one size and only ever freed all together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

class PvrPagePool {
public:
    // As many value-initialised records as fill a page, or one that is larger than a page. Empty when refused.
    template <typename Record>
    std::span<Record> allocate() {
        const std::span<uint8_t> room = POWERVR_pagealloc(sizeof(Record));
        const std::span records(reinterpret_cast<Record*>(room.data()), room.size() / sizeof(Record));
        std::uninitialized_value_construct(records.begin(), records.end());
        return records;
    }

    void POWERVR_pagefreeall();

private:
    struct Block {
        Block* next;
        size_t size;
    };

    std::span<uint8_t> POWERVR_pagealloc(size_t recordSize);

    Block* blocks_ = nullptr;
};

// A stack of nodes that are linked through their `next`.
template <typename Node>
struct PvrNodeList {
    void push(Node& node) {
        node.next = first;
        first = &node;
    }

    Node* pop() {
        Node* node = first;
        if (node) first = node->next;
        return node;
    }

    // For a list of free nodes: refills it from the pool when it is empty. Null when that fails.
    Node* take(PvrPagePool& pool) {
        if (!first) {
            for (Node& node : pool.allocate<Node>()) push(node);
        }
        return pop();
    }

    Node* first = nullptr;
};
