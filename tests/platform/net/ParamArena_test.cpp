// A decoded frame lives in one arena. These tests keep parts of a frame in the ways a
// reader does (a getter's pointer, a copy in a member, copies in a list, a value put
// into an object of its own, a hand-over to another thread), drop the frame, and read
// what they kept: under the address sanitizer a part that went with its frame fails.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/ParamCodec.h"

namespace {

using platform::net::CodecError;
using platform::net::ParamArray;
using platform::net::ParamCodec;
using platform::net::ParamObject;
using Bytes = std::vector<std::uint8_t>;

const std::string kLongNick = "Người chơi số một của bàn";

// A room list as the server sends it: long texts, arrays, objects in arrays.
ParamObject RoomList() {
    ParamArray rooms;
    for (int i = 0; i < 3; ++i) {
        rooms.AddParamObject(ParamObject()
                                 .PutInt("id", i)
                                 .PutUtfString("host", kLongNick + std::to_string(i))
                                 .PutLongArray("bets", {1000, 2000 + i})
                                 .PutParamObject("owner", ParamObject().PutInt("seat", i)));
    }
    ParamObject list;
    list.PutParamArray("rooms", rooms)
        .PutParamObject("me", ParamObject().PutUtfString("nick", kLongNick).PutInt("vip", 2))
        .PutUtfStringArray("tabs", {"Tất cả các phòng chơi", "VIP"});
    return list;
}

ParamObject Decoded(const ParamObject& sent) {
    Bytes bytes;
    EXPECT_EQ(ParamCodec::Encode(sent, bytes), CodecError::None);
    ParamObject frame;
    EXPECT_EQ(ParamCodec::Decode(bytes, frame), CodecError::None);
    return frame;
}

void ExpectRoom(const ParamObject& room, int i) {
    EXPECT_EQ(room.GetInt("id"), i);
    EXPECT_EQ(room.GetUtfString("host"), kLongNick + std::to_string(i));
    EXPECT_EQ(room.GetLongArray("bets"), (std::vector<std::int64_t>{1000, 2000 + i}));
    ASSERT_NE(room.GetParamObject("owner"), nullptr);
    EXPECT_EQ(room.GetParamObject("owner")->GetInt("seat"), i);
}

// One way of keeping a part of a frame: it takes what it keeps from the frame and
// returns the check that reads it later.
struct Way {
    const char* name;
    std::function<std::function<void()>(const ParamObject& frame)> keep;
};

TEST(ParamArena, WhatAReaderKeepsOutlivesTheFrame) {
    const Way ways[] = {
        {"a getter's object",
         [](const ParamObject& frame) {
             auto me = frame.GetParamObject("me");
             return [me] { EXPECT_EQ(me->GetUtfString("nick"), kLongNick); };
         }},
        {"a getter's array, read deeper later",
         [](const ParamObject& frame) {
             auto rooms = frame.GetParamArray("rooms");
             return [rooms] {
                 ASSERT_EQ(rooms->Size(), 3u);
                 ExpectRoom(*rooms->GetParamObject(2), 2);
             };
         }},
        {"a copy in a member",
         [](const ParamObject& frame) {
             struct Holder {
                 ParamObject room;
             };
             auto holder = std::make_shared<Holder>();
             holder->room = *frame.GetParamArray("rooms")->GetParamObject(1);
             return [holder] { ExpectRoom(holder->room, 1); };
         }},
        {"copies in a list",
         [](const ParamObject& frame) {
             auto list = std::make_shared<std::vector<ParamObject>>();
             const auto rooms = frame.GetParamArray("rooms");
             for (std::size_t i = 0; i < rooms->Size(); ++i) {
                 list->push_back(*rooms->GetParamObject(i));
             }
             return [list] {
                 ASSERT_EQ(list->size(), 3u);
                 for (int i = 0; i < 3; ++i) ExpectRoom((*list)[static_cast<std::size_t>(i)], i);
             };
         }},
        {"stored values put into an object of the reader's",
         [](const ParamObject& frame) {
             auto own = std::make_shared<ParamObject>();
             own->PutValue("first", *frame.GetParamArray("rooms")->Find(0));
             own->PutValue("me", *frame.Find("me"));
             own->PutValue("tabs", *frame.Find("tabs"));
             return [own] {
                 ExpectRoom(*own->GetParamObject("first"), 0);
                 EXPECT_EQ(own->GetParamObject("me")->GetUtfString("nick"), kLongNick);
                 EXPECT_EQ(own->GetUtfStringArray("tabs"),
                           (std::vector<std::string>{"Tất cả các phòng chơi", "VIP"}));
             };
         }},
        {"a copy of the whole frame",
         [](const ParamObject& frame) {
             auto copy = std::make_shared<ParamObject>(frame);
             return [copy] { ExpectRoom(*copy->GetParamArray("rooms")->GetParamObject(0), 0); };
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        std::function<void()> check;
        {
            const ParamObject frame = Decoded(RoomList());
            check = way.keep(frame);
        }
        check();
    }
}

TEST(ParamArena, PartsHandedToAnotherThreadStayValid) {
    std::shared_ptr<const ParamArray> rooms;
    std::thread network([&rooms] {
        const ParamObject frame = Decoded(RoomList());
        rooms = frame.GetParamArray("rooms");
    });
    network.join();
    // The frame went on the network thread; this thread lets go of the arena last.
    std::thread main([rooms = std::move(rooms)]() mutable {
        ASSERT_NE(rooms, nullptr);
        ASSERT_EQ(rooms->Size(), 3u);
        for (int i = 0; i < 3; ++i)
            ExpectRoom(*rooms->GetParamObject(static_cast<std::size_t>(i)), i);
        rooms.reset();
    });
    main.join();
}

TEST(ParamArena, DecodedObjectsChangeLikeBuiltOnes) {
    const ParamObject sent = RoomList();
    ParamObject frame = Decoded(sent);
    const auto me = frame.GetParamObject("me");
    ParamObject meCopy = *me;
    meCopy.PutInt("vip", 3).PutUtfString("nick", "x");
    frame.PutInt("page", 2).PutParamObject("me", meCopy);
    // The changes show in the changed objects only.
    EXPECT_EQ(me->GetInt("vip"), 2);
    EXPECT_EQ(me->GetUtfString("nick"), kLongNick);
    EXPECT_EQ(frame.GetParamObject("me")->GetInt("vip"), 3);
    EXPECT_EQ(frame.GetInt("page"), 2);
    ExpectRoom(*frame.GetParamArray("rooms")->GetParamObject(1), 1);

    // A decoded object moved away leaves an empty one that works as a new one.
    ParamObject moved = std::move(frame);
    frame.PutInt("n", 1);
    EXPECT_EQ(frame.Keys(), std::vector<std::string>{"n"});
    EXPECT_EQ(moved.GetInt("page"), 2);
    moved = ParamObject();
    EXPECT_EQ(meCopy.GetUtfString("nick"), "x");
    EXPECT_EQ(me->GetUtfString("nick"), kLongNick);
}

TEST(ParamArena, DecodedEqualsWhatWasSentAndEncodesTheSame) {
    const ParamObject sent = RoomList();
    Bytes bytes;
    ASSERT_EQ(ParamCodec::Encode(sent, bytes), CodecError::None);
    ParamObject frame;
    ASSERT_EQ(ParamCodec::Decode(bytes, frame), CodecError::None);
    EXPECT_TRUE(frame == sent);
    EXPECT_EQ(frame.Dump(), sent.Dump());
    const ParamObject copy = frame;
    frame = ParamObject();
    Bytes again;
    ASSERT_EQ(ParamCodec::Encode(copy, again), CodecError::None);
    EXPECT_EQ(again, bytes);
}

}  // namespace
