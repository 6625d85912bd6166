// A gamble: one entry of the syndicate in one game. It names its game's
// plug-in, its players and their stake, and carries the plug-in's own data
// as an opaque blob that every copy of the gamble shares.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/RefCountedHandle.h"
#include "model/Storable.h"
#include "platform/AnsiString.h"
#include "platform/Bitmap.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "plugin-api/GambleData.h"

class TRichEdit;

namespace vorn {

// The last handle of a blob frees its bytes through Quillet before the
// record is deleted.
template <>
struct TRefCountedRelease<GAMBLEDATA> {
    static void Release(GAMBLEDATA& data) noexcept;
};

using TGambleDataHandle = TRefCountedHandle<GAMBLEDATA>;

// Tests watch the blobs being freed: the observer sees every record whose
// bytes are about to be freed by its last gamble. Null removes it.
using GambleDataFreeObserver = void (*)(const GAMBLEDATA* data);
void SetGambleDataFreeObserver(GambleDataFreeObserver observer);

// How a gamble's plug-in answered the query for the gamble's status.
enum class TStatusAnswer {
    Answered,     // it read the entry and wrote the status
    Refused,      // the library loaded and has the export, which answered false
    Unreachable,  // the library could not be loaded, or it lacks the export
};

class TGamble : public Storable {
public:
    // A new gamble, just played: it takes the record over, is stamped with
    // the present time, is modified, and asks its plug-in for its icons.
    TGamble(const AnsiString& pluginFile, const AnsiString& name, const std::vector<int32_t>& players,
            Currency stake, Currency fromCashSum, GAMBLEDATA* data, uint8_t status, uint8_t caps);
    // Reads one gamble record, then asks the plug-in for icons, capabilities
    // and status (silently keeping the stored ones when it cannot be loaded).
    // A plug-in name that is not a bare file name in the games folder is
    // refused as a damaged file.
    explicit TGamble(TStream* stream);
    // Reads a gamble record as above, then asks the plug-in for the status
    // once more, as the syndicate file's reader does; answer says how it
    // answered. When the plug-in loads but refuses the entry, the gamble
    // stays exactly as the file stored it: its status, its capabilities and
    // its entry byte for byte.
    static TGamble ReadFromSyndicateFile(TStream* stream, TStatusAnswer& answer);

    // A copy shares the blob and keeps every field, Modified included; it
    // has icons only when the source has both.
    TGamble(const TGamble& other);
    // Shares the source's blob (releasing its own), copies the fields and
    // sets Modified.
    TGamble& operator=(const TGamble& other);
    // Moving only relocates a gamble inside a vector (sorting, insertion).
    TGamble(TGamble&& other) noexcept;
    TGamble& operator=(TGamble&& other) noexcept;
    ~TGamble() override;

    // Writes the gamble record and clears Modified.
    void Store(TStream* stream) override;
    // Writes the gamble record only.
    void Write(TStream* stream) const;

    AnsiString GetName() const { return Name; }
    AnsiString GetPluginFile() const { return PluginFile; }
    TBitmap* GetSmallIcon() const { return SmallIcon.get(); }
    TBitmap* GetLargeIcon() const { return LargeIcon.get(); }
    TDateTime GetCreated() const { return Created; }
    Currency GetStake() const { return Stake; }
    Currency GetFromCashSum() const { return FromCashSum; }
    uint8_t GetStatus() const { return Status; }
    uint8_t GetCaps() const { return Caps; }
    TDateTime GetPurchaseConfirmed() const { return PurchaseConfirmed; }
    TDateTime GetPurchaseTime() const { return PurchaseTime; }
    bool IsModified() const { return Modified; }
    std::vector<int32_t>& GetPlayers() { return Players; }
    const std::vector<int32_t>& GetPlayers() const { return Players; }
    int GetPlayerCount() const { return static_cast<int>(Players.size()); }
    bool HasPlayer(int32_t number) const;
    // The gamble's cost: the players' stakes plus the part of the cash sum.
    Currency GetTotalStake() const;
    // The games folder followed by the plug-in's file name.
    AnsiString GetPluginPath() const;
    // The shared blob record, as the plug-ins are handed it.
    GAMBLEDATA* GetData() const { return Data.Get(); }
    // How many gambles share the blob.
    int32_t GetDataShareCount() const { return Data.Count(); }

    // ---- calls into the gamble's plug-in ----

    // Icons from GetGambleDisplayIcons; silent when the library or the
    // export is missing. An exception from the plug-in leaves no icons and
    // shows "Gamble construct icons: " with its message.
    void LoadIcons();
    // Icons, then GetGambleCaps and GetGambleStatus; silent when the library
    // cannot be loaded, a missing export is skipped.
    void RefreshCapsStatus();
    // GetGambleStatus; the message when the library cannot be loaded.
    bool UpdateStatus();
    // As UpdateStatus, telling a refused entry from a missing plug-in.
    TStatusAnswer QueryStatus();
    // DisplayGamble. Clears the three flags first; true once the export ran.
    bool Display(uint8_t* statusChanged, uint8_t* gamesUpdated, uint8_t* dataChanged, uint8_t* gameStatus);
    // Purchase; on true the purchase is confirmed now.
    bool Purchase();
    // CollectWinnings. Clears gamesUpdated and dataChanged first; when the
    // plug-in changed the data, Status takes gambleStatus and the gamble is
    // modified.
    bool CollectWinnings(uint8_t* gamesUpdated, uint8_t* dataChanged, Currency* amount, uint8_t* gameStatus,
                         uint8_t* gambleStatus);
    void PrintTickets();
    // CreateGambleReport: 1 written, 4 back to the options, 2 cancelled (also
    // when the library or export is missing). Status is refreshed after it.
    int32_t CreateReport(TRichEdit* report);
    void ResetFinalReportFlag();
    void CreateTemplateFromGamble();

private:
    // The syndicate clears the flags once a whole file has been written.
    friend class TSyndicate;

    // Reads the record only, asking the plug-in nothing.
    struct TRecordOnly {};
    TGamble(TStream* stream, TRecordOnly);

    AnsiString PluginFile;
    AnsiString Name;
    std::unique_ptr<TBitmap> SmallIcon;
    std::unique_ptr<TBitmap> LargeIcon;
    std::vector<int32_t> Players;
    Currency Stake;
    Currency FromCashSum;
    TDateTime Created;
    TDateTime PurchaseConfirmed;
    TDateTime PurchaseTime;
    uint8_t Status = 0;
    uint8_t Caps = 0;
    TGambleDataHandle Data;
    bool Modified = false;
};

}  // namespace vorn
