// A member of the syndicate: contact details, membership number, play count,
// date joined, credit and status (Active, Suspended or Leaving).
#pragma once

#include <cstdint>

#include "model/Storable.h"
#include "platform/AnsiString.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/StringList.h"

namespace vorn {

class TMember : public Storable {
public:
    // The detail lines, in the order they are kept and stored.
    enum Detail : int {
        dtName = 0,
        dtSurname,
        dtPhone,
        dtMobile,
        dtEmail,
        dtAddress,
        dtTown,
        dtCounty,
        dtPostcode,
        dtNotes,
        kDetailCount
    };

    // The credit stands between the surname and the phone.
    TMember(int32_t number, TDateTime joined, const AnsiString& name, const AnsiString& surname, Currency credit,
            const AnsiString& phone, const AnsiString& mobile, const AnsiString& email, const AnsiString& address,
            const AnsiString& town, const AnsiString& county, const AnsiString& postcode, const AnsiString& notes);
    // Reads one member record; not modified afterwards.
    explicit TMember(TStream* stream);

    // A copy keeps every field, Modified included. The detail lines are
    // copied line for line (a line holding a line break stays one line until
    // the file is read back), which stores the very same bytes.
    TMember(const TMember& other);
    // Copies everything but the Modified flag, which it sets.
    TMember& operator=(const TMember& other);
    // Moving only relocates a member inside a vector (sorting, insertion):
    // every field, Modified included, goes along unchanged.
    TMember(TMember&& other) noexcept;
    TMember& operator=(TMember&& other) noexcept;
    ~TMember() override;

    // Writes the member record and clears Modified.
    void Store(TStream* stream) override;
    // Writes the member record only.
    void Write(TStream* stream) const;

    // Credit and play count. The operations that can fail raise Exception
    // before they change anything.
    Currency AddCredit(Currency amount);
    Currency SubtractCredit(Currency amount);
    void SetCredit(Currency value);
    int32_t IncPlayCount();
    int32_t DecPlayCount();
    void PlayNewGamble(Currency stake);
    void GambleFinished(Currency amount);

    // Status. Setting one flag clears the other.
    void SetLeaving(bool leaving);
    void SetSuspended(bool suspended);
    bool Reinstate();
    bool IsActive() const { return !Leaving && !Suspended; }
    bool IsLeaving() const { return Leaving; }
    bool IsSuspended() const { return Suspended; }

    AnsiString GetName() const { return DetailLine(dtName); }
    AnsiString GetSurname() const { return DetailLine(dtSurname); }
    AnsiString GetPhone() const { return DetailLine(dtPhone); }
    AnsiString GetMobile() const { return DetailLine(dtMobile); }
    AnsiString GetEmail() const { return DetailLine(dtEmail); }
    AnsiString GetAddress() const { return DetailLine(dtAddress); }
    AnsiString GetTown() const { return DetailLine(dtTown); }
    AnsiString GetCounty() const { return DetailLine(dtCounty); }
    AnsiString GetPostcode() const { return DetailLine(dtPostcode); }
    AnsiString GetNotes() const { return DetailLine(dtNotes); }
    void SetName(const AnsiString& text) { SetDetailLine(dtName, text); }
    void SetSurname(const AnsiString& text) { SetDetailLine(dtSurname, text); }
    void SetPhone(const AnsiString& text) { SetDetailLine(dtPhone, text); }
    void SetMobile(const AnsiString& text) { SetDetailLine(dtMobile, text); }
    void SetEmail(const AnsiString& text) { SetDetailLine(dtEmail, text); }
    void SetAddress(const AnsiString& text) { SetDetailLine(dtAddress, text); }
    void SetTown(const AnsiString& text) { SetDetailLine(dtTown, text); }
    void SetCounty(const AnsiString& text) { SetDetailLine(dtCounty, text); }
    void SetPostcode(const AnsiString& text) { SetDetailLine(dtPostcode, text); }
    void SetNotes(const AnsiString& text) { SetDetailLine(dtNotes, text); }
    // A line counts when it is neither empty nor "0".
    bool HasPhone() const { return HasDetail(dtPhone); }
    bool HasMobile() const { return HasDetail(dtMobile); }
    bool HasEmail() const { return HasDetail(dtEmail); }
    AnsiString GetFullName() const { return GetName() + " " + GetSurname(); }

    int32_t GetNumber() const { return Number; }
    int32_t GetPlayCount() const { return PlayCount; }
    TDateTime GetJoined() const { return Joined; }
    Currency GetCredit() const { return Credit; }
    bool IsModified() const { return Modified; }
    // Every detail line, the ones beyond the tenth included.
    const TStringList& GetDetails() const { return Details; }

private:
    // The syndicate clears the flags once a whole file has been written.
    friend class TSyndicate;

    AnsiString DetailLine(int index) const;
    void SetDetailLine(int index, const AnsiString& text);
    bool HasDetail(int index) const;

    TStringList Details;
    int32_t Number = 0;
    int32_t PlayCount = 0;
    TDateTime Joined;
    Currency Credit;
    bool Leaving = false;
    bool Suspended = false;
    bool Modified = false;
};

}  // namespace vorn
