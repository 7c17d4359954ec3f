#pragma once

#include "platform/net/ParamObject.h"

namespace platform::net {

// A value as a container stores it: nested values never null, and nodes of a decoded
// frame held so that they keep their arena alive.
ParamValue StoredValue(ParamValue value);

// The decoder's way into the containers: it fills them in place once it has checked
// the input, and builds the nested ones in the frame's arena.
struct ParamCodecAccess {
    static ParamObject::EntryList& Entries(ParamObject& object) { return object.entries; }
    static ParamArray::ValueList& Values(ParamArray& array) { return array.values; }
    static ParamArena* ArenaOf(const ParamObject& object) { return object.Arena(); }
    static ParamArena* ArenaOf(const ParamArray& array) { return array.Arena(); }

    // The top object of a frame: its entries live in the arena, and it holds the arena.
    static void MakeTop(ParamObject& object, std::shared_ptr<ParamArena> arena) {
        object.entries = ParamObject::EntryList(ArenaAllocator<ParamObject::Entry>(arena.get()));
        object.keep = std::move(arena);
    }
    // A nested node: built in the arena, held by it and by nothing else.
    static ParamObject* MakeObject(ParamArena& arena) {
        auto* object = arena.Make<ParamObject>();
        object->entries = ParamObject::EntryList(ArenaAllocator<ParamObject::Entry>(&arena));
        return object;
    }
    static ParamArray* MakeArray(ParamArena& arena) {
        auto* array = arena.Make<ParamArray>();
        array->values = ParamArray::ValueList(ArenaAllocator<ParamValue>(&arena));
        return array;
    }
};

}  // namespace platform::net
