#pragma once
// A control that shows a whole value built elsewhere: a report table (the
// table windows' grid), a chart's data (the chart control).  The data
// exchange hands the value over (CDataExchange::Show), so a dialog shows what
// a builder made through its DoDataExchange like any other member.

namespace kv {

template <class T> class ContentView {
public:
    virtual void ShowContent(const T& content) = 0;
    // The value handed over for good (CDataExchange::Hand): a view that
    // keeps what it shows takes it without a copy.
    virtual void TakeContent(T&& content) { ShowContent(content); }

protected:
    ContentView() = default;
    ContentView(const ContentView&) = default;
    ContentView& operator=(const ContentView&) = default;
    ~ContentView() = default;
};

} // namespace kv
