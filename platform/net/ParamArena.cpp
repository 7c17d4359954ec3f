#include "platform/net/ParamArena.h"

#include <algorithm>

namespace platform::net {

ParamArena::ParamArena(std::size_t expected)
    : blockSize(std::clamp(expected, kMinBlock, kMaxBlock)) {}

ParamArena::~ParamArena() {
    for (Cleanup* c = cleanups; c; c = c->next) c->destroy(c->object);
    while (blocks) {
        Block* next = blocks->next;
        ::operator delete(blocks);
        blocks = next;
    }
}

void* ParamArena::Grow(std::size_t bytes, std::size_t align) {
    // The first block takes the guess, each later one twice the one before, so a frame
    // that needs more than guessed still takes few blocks.
    constexpr std::size_t kAlign = alignof(std::max_align_t);
    constexpr std::size_t header = (sizeof(Block) + kAlign - 1) / kAlign * kAlign;
    if (bytes > std::size_t(-1) / 2 - header - align) throw std::bad_alloc();
    const std::size_t size = std::max(bytes + align + header, blockSize);
    auto* block = static_cast<Block*>(::operator new(size));
    block->next = blocks;
    blocks = block;
    blockSize = std::min(blockSize * 2, kMaxBlock);
    cur = reinterpret_cast<std::byte*>(block) + header;
    end = reinterpret_cast<std::byte*>(block) + size;
    return Allocate(bytes, align);
}

}  // namespace platform::net
