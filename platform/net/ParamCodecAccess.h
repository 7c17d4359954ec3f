#pragma once

#include "platform/net/ParamObject.h"

namespace platform::net {

// A value as a container stores it: nested values never null, and nodes of a decoded
// frame held so that they keep their arena alive.
ParamValue StoredValue(ParamValue value);

// The decoder's way into the containers: it fills them in place once it has checked
// the input, and builds the nested ones in the frame's arena.
struct ParamCodecAccess {
    static ParamObject::EntryList& Entries(ParamObject& object) { return object.entries.Fill(); }
    static ParamArray::ValueList& Values(ParamArray& array) { return array.values.Fill(); }
    static ParamArena* ArenaOf(const ParamObject& object) { return object.entries.Arena(); }
    static ParamArena* ArenaOf(const ParamArray& array) { return array.values.Arena(); }

    // The top object of a frame: its entries live in the arena, and it holds the arena.
    static void MakeTop(ParamObject& object, std::shared_ptr<ParamArena> arena) {
        ParamArena& in = *arena;
        object.entries = ArenaList<ParamObject::Entry>(in, std::move(arena));
    }
    // Nested nodes: built in the arena and held by nothing but it.
    static ParamObject* MakeObject(ParamArena& arena) {
        auto* object = arena.New<ParamObject>();
        object->entries = ArenaList<ParamObject::Entry>(arena, nullptr);
        return object;
    }
    static ParamArray* MakeArray(ParamArena& arena) {
        auto* array = arena.New<ParamArray>();
        array->values = ArenaList<ParamValue>(arena, nullptr);
        return array;
    }
};

}  // namespace platform::net
