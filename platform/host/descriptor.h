// Ownership of a file descriptor, and the descriptor by which one thread ends another's poll.
#pragma once

#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (valid()) close(descriptor_);
    }

    bool valid() const { return descriptor_ >= 0; }
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

class WakeDescriptor : public Descriptor {
public:
    WakeDescriptor() : Descriptor(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

    void signal() { eventfd_write(get(), 1); }
    void clear() {
        eventfd_t count;
        eventfd_read(get(), &count);
    }
};

}  // namespace platform
