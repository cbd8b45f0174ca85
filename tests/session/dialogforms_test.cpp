/*
 * Drives the three setup forms without a window: each test builds a form from a record, sets its
 * fields or calls its methods as a user's input would, and compares the record that comes out. The
 * options form writes into a caller's COptions when Accept is called, while the key and equation
 * forms hold a record of their own and hand it out through keys() and equations(). Messages go to
 * a ScriptedPort, which keeps them so that a test can check their text and order. Calls count keys
 * from 0, while failure messages print key + 1.
 */
#include "editor/session/equationsetupform.h"
#include "editor/session/keysetupform.h"
#include "editor/session/optionsform.h"
#include "tests/support/scriptedport.h"

#include <gtest/gtest.h>

namespace vox {
namespace {

using test::ScriptedPort;

// The other fields keep the COptions defaults. The music flag starts at 1 so that a form that
// clears it can be noticed.
COptions optionsWithMode(int mode, int backgroundMusic = 1)
{
    COptions options;
    options.controlMode = mode;
    options.backgroundMusic = backgroundMusic;
    return options;
}

// ---- Options

TEST(OptionsForm, BackgroundMusicIsOnlyKeptInOneLineAndThreeLineModes)
{
    struct Case
    {
        int mode;
        bool enabled;
        int stored; // backgroundMusic after OK, opened with 1
    };
    // Mode 9 lies outside the run of 2 to 6 that turns the music off, so it behaves like 0 and 1:
    // opened with 1, it stores 1.
    const Case cases[] = {{0, true, 1}, {1, true, 1}, {2, false, 0}, {3, false, 0},
                          {4, false, 0}, {5, false, 0}, {6, false, 0}, {9, true, 1}};
    for (const Case &c : cases) {
        ScriptedPort port;
        OptionsForm form(optionsWithMode(c.mode));
        EXPECT_EQ(form.backgroundMusicEnabled, c.enabled) << c.mode;
        // The record starts with the flag at 1 again, so a 0 after Accept was written by the form:
        // in mode 2 it goes from 1 to 0.
        COptions result = optionsWithMode(c.mode);
        form.Accept(result, port);
        EXPECT_EQ(result.backgroundMusic, c.stored) << c.mode;
    }
}

TEST(OptionsForm, SwitchingToOneLineReEnablesBackgroundMusicButLeavesItUnchecked)
{
    OptionsForm form(optionsWithMode(2));
    form.SetBackgroundMusic(true); // ignored while disabled
    EXPECT_FALSE(form.backgroundMusic);
    form.SelectControlMode(0);
    EXPECT_TRUE(form.backgroundMusicEnabled);
    EXPECT_FALSE(form.backgroundMusic);
    // The detour through mode 3 disables the box once more, so the choice that sticks below is
    // made after a fresh enabling by mode 1.
    form.SelectControlMode(3);
    form.SelectControlMode(1);
    form.SetBackgroundMusic(true);
    EXPECT_TRUE(form.backgroundMusic);
}

TEST(OptionsForm, ExtendedModeOpensWithNoVisibleSelectionAndOkKeepsIt)
{
    ScriptedPort port;
    OptionsForm form(optionsWithMode(5));
    EXPECT_EQ(form.controlMode, 5); // the never-shown "Extended Mode" button
    COptions result = optionsWithMode(5);
    form.Accept(result, port);
    EXPECT_EQ(result.controlMode, 5);
    EXPECT_TRUE(port.messages.empty());

    // A form stays usable after Accept: the second call writes the newly selected mode, 6 over 5,
    // into the same record.
    form.SelectControlMode(6);
    form.Accept(result, port);
    EXPECT_EQ(result.controlMode, 6);
}

TEST(OptionsForm, OkWithoutSelectionsKeepsTheFieldsAndSaysSoInOrder)
{
    ScriptedPort port;
    // No button stands for 42, so controlMode opens empty. With the two resets below, three
    // choices are missing when Accept runs.
    OptionsForm form(optionsWithMode(42));
    EXPECT_FALSE(form.controlMode);
    form.soundOutput.reset();
    form.busyMode.reset();
    form.externalMode = true;
    form.pullHighResistor = true;
    COptions result = optionsWithMode(42);
    // Marker values: a form that wrote a fallback for a missing selection would replace 7 or 8.
    // The check boxes are still stored as 1, so missing selections do not stop the rest of Accept.
    result.soundOutput = 7;
    result.busyMode = 8;
    form.Accept(result, port);
    EXPECT_EQ(port.texts(), (std::vector<std::string>{"Pls select a key mode", "Pls select a sound mode",
                                                      "Pls select a busy mode"}));
    for (const auto &message : port.messages)
        EXPECT_EQ(message.caption, "VoxBuilder");
    EXPECT_EQ(result.controlMode, 42);
    EXPECT_EQ(result.soundOutput, 7);
    EXPECT_EQ(result.busyMode, 8);
    EXPECT_EQ(result.externalMode, 1);
    EXPECT_EQ(result.pullHighResistor, 1);
}

TEST(OptionsForm, OpensOnTheStoredValuesAndLeavesTheExternalFileAlone)
{
    COptions options;
    options.externalMode = 1;
    options.controlMode = 3;
    options.soundOutput = 0;
    options.busyMode = 0;
    options.pullHighResistor = 1;
    // Set so that the check after Accept can tell an untouched path from a cleared one.
    options.externalBinPath = "/x/ext.bin";
    OptionsForm form(options);
    EXPECT_TRUE(form.externalMode);
    EXPECT_EQ(form.controlMode, 3);
    EXPECT_EQ(form.soundOutput, 0); // "PWM"
    EXPECT_EQ(form.busyMode, 0);    // "High"
    EXPECT_TRUE(form.pullHighResistor);

    ScriptedPort port;
    COptions result = options;
    form.Accept(result, port);
    EXPECT_EQ(result.externalBinPath, "/x/ext.bin");
    EXPECT_EQ(result.soundOutput, 0);
}

// ---- Key Setup

CKey keysOf(int code)
{
    CKey keys;
    keys.keyFunction.fill(code);
    return keys;
}

TEST(KeySetupForm, EachModeEnablesItsListsAndShowsWhatItShows)
{
    struct Case
    {
        int mode;
        KeySet enabled;
        KeySet shownAsOther; // lists whose shown entry differs from the record (5)
        int shownAs;
    };
    // In mode 3 no list is enabled and each shows 1 instead of the recorded 5. Mode -3, outside 0
    // to 6, enables every list and shows the record as it is.
    const Case cases[] = {
        {0, KeysIn({{1, 3}, {5, 10}}), {}, 0},
        {1, {}, KeysIn({{1, 3}}), 0},
        {2, {}, KeysIn({{7, 10}}), 0},
        {3, {}, AllKeys(), 1},
        {4, KeysIn({{1, 1}}), {}, 0},
        {5, KeysIn({{1, 10}}), {}, 0},
        {6, KeysIn({{1, 10}}), {}, 0},
        {-3, AllKeys(), {}, 0},
    };
    for (const Case &c : cases) {
        const KeySetupForm form(keysOf(5), c.mode);
        for (int key = 0; key < kKeyCount; ++key) {
            const auto k = static_cast<std::size_t>(key);
            EXPECT_EQ(form.isEnabled(key), c.enabled[k]) << "mode " << c.mode << " key " << key + 1;
            EXPECT_EQ(form.shown(key), c.shownAsOther[k] ? c.shownAs : 5) << "mode " << c.mode << " key " << key + 1;
        }
        // What is shown for display never reaches the record.
        EXPECT_EQ(form.keys().keyFunction, keysOf(5).keyFunction) << c.mode;
    }
}

TEST(KeySetupForm, OnlyTheUsersChoiceChangesTheRecord)
{
    KeySetupForm form(keysOf(1), 6);
    form.Choose(2, 11); // "Pause" for key 3
    EXPECT_EQ(form.keys().keyFunction[2], 11);
    // Changes the shown entries only: index 2 now shows 0, while the record keeps the chosen 11
    // there and the untouched 1 at index 0.
    form.ShowDefault();
    EXPECT_EQ(form.shown(2), 0);
    EXPECT_EQ(form.keys().keyFunction[2], 11);
    EXPECT_EQ(form.keys().keyFunction[0], 1);
}

TEST(KeySetupForm, AnUnknownCodeShowsNothingAndIsKept)
{
    CKey keys = keysOf(1);
    // No list entry stands for 20, so nothing is shown for this key, yet the code must survive
    // opening the form.
    keys.keyFunction[4] = 20;
    const KeySetupForm form(keys, 6);
    EXPECT_FALSE(form.shown(4));
    EXPECT_EQ(form.keys().keyFunction[4], 20);
}

// ---- Equation Setup

TEST(EquationSetupForm, EveryChangeIsCheckedAtOnce)
{
    struct Case
    {
        const char *typed;
        bool accepted;
        int stored;
    };
    // 219 is the highest number taken and 220 the first refused. Empty text is stored as 0, "7x"
    // is read up to its first non-digit and stored as 7, and the long run of nines, too large for
    // an int, is refused rather than wrapped.
    const Case cases[] = {{"12", true, 12},  {"219", true, 219}, {"", true, 0},    {"0", true, 0},
                          {"220", false, 0}, {"300", false, 0},  {"-1", false, 0}, {"99999999999999999999", false, 0},
                          {"7x", true, 7}};
    for (const Case &c : cases) {
        ScriptedPort port;
        // A fresh CEquation has the number 2 at index 2, so a 0 stored after a refusal shows that
        // the field was reset and not merely left alone.
        EquationSetupForm form(CEquation(), 6, port);
        EXPECT_EQ(form.SetText(2, c.typed), c.accepted) << c.typed;
        EXPECT_EQ(form.equations().equationNumber[2], c.stored) << c.typed;
        if (c.accepted) {
            EXPECT_TRUE(port.messages.empty()) << c.typed;
            EXPECT_EQ(form.text(2), c.typed);
        } else {
            ASSERT_EQ(port.messages.size(), 1u) << c.typed;
            EXPECT_EQ(port.messages[0].text, "Error");
            EXPECT_EQ(port.messages[0].caption, "RK4500 SpeechKit V1.0");
            // Refused input does not stay in the field: the text goes to "0" together with the
            // stored number, so the two agree.
            EXPECT_EQ(form.text(2), "0");
        }
    }
}

TEST(EquationSetupForm, AStoredNumberOutOfRangeShowsErrorWhileOpening)
{
    ScriptedPort port;
    CEquation equations;
    equations.equationNumber[1] = 300;
    // 300 is above the limit of 219, so the constructor itself reports the error and resets this
    // one field. Index 23 keeps its own number.
    const EquationSetupForm form(equations, 6, port);
    EXPECT_EQ(port.texts(), std::vector<std::string>{"Error"});
    EXPECT_EQ(form.text(1), "0");
    EXPECT_EQ(form.equations().equationNumber[1], 0);
    EXPECT_EQ(form.text(23), "23");
}

TEST(EquationSetupForm, EachModeEnablesItsFields)
{
    // These sets differ from those of the key form: modes 1, 2 and 3 enable no list there, but
    // some or all fields here. Mode 77, outside 0 to 6, enables everything.
    const std::pair<int, KeySet> cases[] = {
        {0, KeysIn({{1, 3}, {5, 10}})}, {1, KeysIn({{1, 1}, {5, 10}})}, {2, KeysIn({{7, 10}})},
        {3, AllKeys()},                 {4, KeysIn({{1, 1}})},          {5, KeysIn({{1, 10}})},
        {6, KeysIn({{1, 10}})},         {77, AllKeys()},
    };
    for (const auto &[mode, enabled] : cases) {
        ScriptedPort port;
        const EquationSetupForm form(CEquation(), mode, port);
        for (int key = 0; key < kKeyCount; ++key)
            EXPECT_EQ(form.isEnabled(key), enabled[static_cast<std::size_t>(key)]) << mode << " " << key + 1;
    }
}

TEST(EquationSetupForm, DefaultPutsKeyKOnEquationKMinusOne)
{
    ScriptedPort port;
    CEquation equations;
    // 100 is no key's default, so SetDefault has to rewrite every one of them.
    equations.equationNumber.fill(100);
    EquationSetupForm form(equations, 6, port);
    form.SetDefault();
    EXPECT_EQ(form.equations().equationNumber, CEquation().equationNumber);
    EXPECT_EQ(form.text(9), "9");
}

} // namespace
} // namespace vox
