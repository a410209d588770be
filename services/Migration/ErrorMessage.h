#pragma once

#include <string>

namespace Tessel
{

// The texts a migration failure is shown with: a title, a sub-title naming the reason (may
// be empty) and a description of what to do.
struct ErrorMessage
{
    std::string Title;
    std::string SubTitle;
    std::string Description;

    static inline const std::string FailedTitle = "データの引き継ぎに失敗しました。";
    static inline const std::string NetworkTitle = "通信エラーが発生しました。";
    static inline const std::string SameAppSubTitle = "※引継ぎ元と引継ぎ先が同じです。";
    static inline const std::string OtherPlatformSubTitle = "※異なるOS間では引き継げません。";
    static inline const std::string UsedIdSubTitle = "※使用済みのIDです。";
    static inline const std::string InvalidCombinationSubTitle = "※入力された組み合わせは無効です。";
    static inline const std::string CheckInputDescription =
        "ユーザーIDとパスワードを良くご確認のうえ通信環境の良い場所で再入力してください。";
    static inline const std::string NetworkDescription =
        "通信エラーが発生しました。\nしばらくお待ち頂くか、\n通信環境が良いところで\n再度お試しください。";
};

} // namespace Tessel
