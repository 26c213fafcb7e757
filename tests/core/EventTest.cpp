/*
 * Checks the order in which an event calls its handlers, and what happens when handlers come and
 * go, both between raises and from inside a running one. Each handler writes to a log local to the
 * test, so one comparison shows who ran, in what order and with which argument.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Event.h"

using namespace mt;

namespace {

struct Listener {
    std::vector<int>* log;
    int tag;
    // The tag tells listeners apart: given 5, tag 1 logs 105 and tag 2 logs 205, while the plain
    // lambda logs a bare 5.
    void OnValue(int v) { log->push_back(tag * 100 + v); }
};

TEST(EventTest, HandlersRunInSubscriptionOrderAndCanBeRemoved) {
    Event<int> e;
    e.Invoke(1);  // no subscriber: nothing happens
    std::vector<int> log;
    Listener a{&log, 1}, b{&log, 2};
    e.Add(&a, &Listener::OnValue);
    const EventHandle h = e.Add([&](int v) { log.push_back(v); });
    e.Add(&b, &Listener::OnValue);
    e.Invoke(5);
    EXPECT_EQ(log, (std::vector<int>{105, 5, 205}));
    e.Remove(h);
    e.Remove(&a, &Listener::OnValue);
    log.clear();
    e.Invoke(6);
    EXPECT_EQ(log, (std::vector<int>{206}));
    EXPECT_EQ(e.Count(), 1u);
}

TEST(EventTest, SubscribingAndUnsubscribingDuringARaiseIsSafe) {
    Event<> e;
    std::vector<std::string> log;
    // Declared ahead and captured by reference, since the first handler needs the handle of one
    // subscribed after it.
    EventHandle second = 0, added = 0;
    e.Add([&] {
        log.push_back("first");
        e.Remove(second);  // removed before its turn: skipped
        added = e.Add([&] { log.push_back("added"); });  // runs from the next raise
        for (int i = 0; i < 64; ++i) e.Add([] {});  // forces the handler list to grow mid-raise
    });
    second = e.Add([&] { log.push_back("second"); });
    e.Add([&] {
        log.push_back("third");
        e.Clear();  // everyone, including this handler, while running
    });
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
    EXPECT_FALSE(e.HasSubscribers());
    log.clear();
    e.Invoke();
    EXPECT_TRUE(log.empty());
}

}  // namespace
