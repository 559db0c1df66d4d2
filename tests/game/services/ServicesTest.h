/*
 * Drives the start-up sign-in and the platform login, and turns their callbacks into values a test
 * can assert on. BeginSignIn starts the routine, and whatever notices it raises land in the
 * fixture with a way to answer them; StartUp loads the player's data first and expects the routine
 * to finish.
 */
#pragma once

#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/services/StartUpSignIn.h"
#include "support/KitTest.h"

/// The service hub with a player's state, and none of the rest of the game.
class ServicesTest : public KitTest {
protected:
    using Login = MvPlatformLoginProp;
    enum class Outcome { SignedIn, Cancelled, Failed };

    static PluginSystem& Plugins() { return GameRoot::PluginSystem(); }

    RoutineHandle BeginSignIn() {
        const auto show = [this](std::string textKey, Callback<> onRetry) {
            // All texts are kept in order, but only the latest notice's retry.
            notices.push_back(textKey);
            pressRetry = onRetry;
        };
        return GameRoot::StartRoutine(EnsureAuthReady({owner, show}));
    }
    // False means the routine was still running when `seconds` ran out.
    bool Ends(const RoutineHandle& routine, double seconds = 1) {
        return StepUntil([&] { return !routine.IsRunning(); }, seconds);
    }
    void StartUp() {
        GameRoot::UserData().Load();
        ASSERT_TRUE(Ends(BeginSignIn()));
    }

    Outcome SignIn(Login::LoginPlatformType platform = Login::LoginPlatformType::Google) {
        Settings::Set("sign-in.account", "Ann");
        return Await<Outcome>([&](auto done) {
            const auto report = [done](const AuthUser* user, bool canceled) {
                // A user counts as signed in whatever `canceled` says.
                done(user ? Outcome::SignedIn : canceled ? Outcome::Cancelled : Outcome::Failed);
            };
            Plugins().LoginProp.Login(platform, {owner, report});
        });
    }

    std::vector<std::string> notices;
    Callback<> pressRetry;
};
