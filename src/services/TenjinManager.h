#pragma once
// The install-attribution wrapper. The attribution SDK is a stand-in that keeps what it is
// sent (connections, impression JSON) in memory and in "attribution.log" in the data dir;
// nothing leaves the machine.
#include <string>
#include <vector>

#include "platform/runtime/Files.h"
#include "platform/runtime/GameObject.h"

class TenjinManager : public engine::Component {
public:
    static TenjinManager* instance;

    // The attribution key: the services setting "tenjinKey".
    std::string tenjinAndroidKey;
    std::string tenjinKey;
    bool isSessionEventFired = false;
    // What was sent, in order (tests read it).
    std::vector<std::string> records;

    void TenjinConnect();
    void SubscibeApplovinImpressions();
    void ApplovinImpressionJson(const std::string& json);
    void AdmobImpressionJson(const std::string& json);
    // A store purchase (quantity 1 and the localized price, from the purchase service).
    void OnAndroidPurcahaseTransaction(const std::string& productId, const std::string& currencyCode, int quantity,
                                       double unitPrice, const std::string& receipt, const std::string& signature);
    // The "Session" event with conversion value 1, once per process.
    void CallSessionEvent();
    // An App Store purchase, then the conversion values 6 and 7.
    void OnIOSPurcahseTransaction(const std::string& productId, const std::string& currencyCode, int quantity,
                                  double unitPrice, const std::string& transactionId, const std::string& receipt);

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void Record(const std::string& line);
    bool subscribed_ = false;
    engine::files::LineAppender attributionFile_;
};
