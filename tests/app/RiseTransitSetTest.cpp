// Rise, transit and set of the sun and the moon against a table made once with python3-ephem
// (tests/data/astro/make-reference.py), and the moon's illuminated fraction.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/RiseTransitSet.h"

namespace {

// One row of the reference table: longitude, latitude, a date written YYYY-MM-DD, six event fields
// that are each either a clock time containing colons or an outcome word, and the moon's
// illuminated fraction.
struct TReferenceDay {
    double Long, Lat;
    std::string Date;
    std::string Events[6];  // sun rise, transit, set, moon rise, transit, set
    double Fraction;
};

std::vector<TReferenceDay> ReadReference()
{
    // If the file cannot be opened the loop reads nothing and an empty list comes back, which the
    // size check in the test then catches.
    std::ifstream in(std::string(TUVO_TEST_DATA) + "/astro/reference.txt");
    std::vector<TReferenceDay> days;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        TReferenceDay day;
        fields >> day.Long >> day.Lat >> day.Date;
        for (std::string& event : day.Events) fields >> event;
        fields >> day.Fraction;
        // A row missing any field, or holding a field that fails to parse, leaves the stream
        // failed and is dropped without a message.
        if (fields) days.push_back(day);
    }
    return days;
}

TCalendarDay Day(const std::string& Date)
{
    // Reads fixed character positions: 0–3 for the year, 5–6 for the month and 8–9 for the day.
    return {std::stoi(Date.substr(0, 4)), std::stoi(Date.substr(5, 2)), std::stoi(Date.substr(8, 2))};
}

// The table's word for an outcome, and its seconds after midnight for a time.
std::string Word(const TSkyEvent& Event)
{
    switch (Event.Kind) {
    case TSkyEventKind::At: return "time";
    case TSkyEventKind::AlwaysAbove: return "above";
    case TSkyEventKind::AlwaysBelow: return "below";
    case TSkyEventKind::NotThisDay: return "none";
    }
    // Reached only when Kind holds none of the four enumerators; "?" matches no table word, so the
    // comparison fails.
    return "?";
}

// Any text containing a colon counts as a time; any other text is compared as written, such as
// "above" or "none".
std::string ReferenceWord(const std::string& Text) { return Text.find(':') != std::string::npos ? "time" : Text; }

double ReferenceSeconds(const std::string& Text)
{
    // Reads HH:MM:SS at fixed positions, so "06:30:15" gives 6*3600 + 30*60 + 15 = 23415.
    return std::stoi(Text.substr(0, 2)) * 3600 + std::stoi(Text.substr(3, 2)) * 60 + std::stoi(Text.substr(6, 2));
}

TEST(RiseTransitSetTest, AgreesWithTheReferenceEphemerisWithinTwoMinutes)
{
    const std::vector<TReferenceDay> days = ReadReference();
    // Requiring at least 60 rows makes a missing or truncated table fail instead of passing with
    // nothing checked.
    ASSERT_GE(days.size(), 60u);
    std::set<std::string> outcomes;
    for (const TReferenceDay& day : days) {
        const TRiseTransitSet sun = RiseTransitSet(TSkyBody::Sun, Day(day.Date), day.Long, day.Lat);
        const TRiseTransitSet moon = RiseTransitSet(TSkyBody::Moon, Day(day.Date), day.Long, day.Lat);
        const TSkyEvent* events[6] = {&sun.Rise, &sun.Transit, &sun.Set, &moon.Rise, &moon.Transit, &moon.Set};
        for (int i = 0; i < 6; ++i) {
            const std::string& expected = day.Events[i];
            SCOPED_TRACE(day.Date + " at " + std::to_string(day.Long) + "," + std::to_string(day.Lat) + ", event " +
                         std::to_string(i) + ": " + expected);
            outcomes.insert((i < 3 ? "sun " : "moon ") + ReferenceWord(expected));
            // The kinds must agree before times are compared, so a mismatch stops the test here.
            ASSERT_EQ(Word(*events[i]), ReferenceWord(expected));
            if (events[i]->Kind == TSkyEventKind::At) {
                EXPECT_NEAR(events[i]->Seconds, ReferenceSeconds(expected), 120);
                // A reported time must fall within the asked day, below 86400 seconds.
                EXPECT_LT(events[i]->Seconds, 86400);
            }
        }
        EXPECT_NEAR(MoonPhase(Day(day.Date)).IlluminatedFraction, day.Fraction, 0.005) << day.Date;
    }
    // The table holds every outcome the tool reports, for both bodies.
    for (const char* outcome : {"sun time", "sun above", "sun below", "moon time", "moon above", "moon below", "moon none"})
        EXPECT_TRUE(outcomes.count(outcome)) << outcome;
}

TEST(RiseTransitSetTest, TheMoonWaxesFromNewToFullAndWanesAfter)
{
    // New moon 2026-03-19, full 2026-03-03 and 2026-04-02 (the table's fractions at noon).
    EXPECT_FALSE(MoonPhase({2026, 3, 10}).Waxing);
    EXPECT_TRUE(MoonPhase({2026, 3, 25}).Waxing);
    EXPECT_GT(MoonPhase({2026, 3, 3}).IlluminatedFraction, 0.99);
    EXPECT_LT(MoonPhase({2026, 3, 19}).IlluminatedFraction, 0.01);
}

}  // namespace
