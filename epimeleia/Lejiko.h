#pragma once

#include <QString>

#include <memory>

// The Greek spelling dictionary of the system (hunspell with its Greek
// dictionary), when the program was built with hunspell and the dictionary
// is installed.
class Lejiko {
public:
    virtual ~Lejiko() = default;
    // The installed Greek dictionary, or nothing. Takes about half a second.
    static std::unique_ptr<Lejiko> anoigma();
    // Whether hunspell was there when the program was built.
    static bool yposthrizetai();
    virtual bool yparxei(const QString& lejh) const = 0;
};
