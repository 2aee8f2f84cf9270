/*
 * Reads subscription lengths from text, adds them to dates by the calendar, and works out when a
 * bought subscription ends. Parse yields the periods, SetPeriods stores them, and ExpireDate
 * applies them to the purchase date through After. Until SetPeriods gives a non-empty subscription
 * period, ExpireDate answers MaxValue.
 */
#include "engine/sdk/store/SubscriptionInfo.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace eng::sdk {

StorePeriod StorePeriod::Parse(const std::string& text) {
    StorePeriod period;
    if (text.size() < 3 || text[0] != 'P') return {};
    size_t i = 1;
    while (i < text.size()) {
        long long value = 0;
        size_t digits = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            value = value * 10 + (text[i++] - '0');
            // A sixth digit rejects the whole text, which keeps each number within int.
            if (++digits > 5) return {};
        }
        // A unit without a number, or a number without a unit, makes the whole text invalid, not
        // just that part.
        if (digits == 0 || i == text.size()) return {};
        switch (text[i++]) {
            case 'Y':
                period.years += int(value);
                break;
            case 'M':
                period.months += int(value);
                break;
            case 'W':
                // Weeks are kept as days: "P2W" gives 14 days.
                period.days += int(value) * 7;
                break;
            case 'D':
                period.days += int(value);
                break;
            default:
                return {};  // times of day are no subscription length
        }
    }
    return period;
}

DateTime StorePeriod::After(DateTime from) const {
    // Months are counted from year 0 so that carrying into years is plain division: January 2023
    // plus one month is 24276 + 1 = 24277, which gives year 2023, month 2.
    const int monthIndex = from.Year() * 12 + (from.Month() - 1) + years * 12 + months;
    const int year = monthIndex / 12;
    if (year > 9998) return DateTime::MaxValue();
    const int month = monthIndex % 12 + 1;
    // 31 January plus "P1M" lands on 28 February in 2023; days are added only after this clamp.
    const int day = std::min(from.Day(), DateTime::DaysInMonth(year, month));
    DateTime moved = DateTime::FromCivil(year, month, day, 0, 0, 0, 0, from.Kind()) + from.TimeOfDay();
    return moved + TimeSpan::FromDays(days);
}

SubscriptionInfo::SubscriptionInfo(std::string productId, bool isAutoRenewing, DateTime purchaseDate, bool isFreeTrial,
                                   bool hasIntroductoryPriceTrial, bool purchaseHistorySupported,
                                   std::string updateMetadata)
    : _productId(std::move(productId)),
      _isAutoRenewing(isAutoRenewing),
      _purchaseDate(purchaseDate),
      _isFreeTrial(isFreeTrial),
      _hasIntroductoryPriceTrial(hasIntroductoryPriceTrial),
      _purchaseHistorySupported(purchaseHistorySupported),
      _updateMetadata(std::move(updateMetadata)) {}

void SubscriptionInfo::SetPeriods(StorePeriod subscriptionPeriod, StorePeriod freeTrialPeriod) {
    _subscriptionPeriod = subscriptionPeriod;
    _freeTrialPeriod = freeTrialPeriod;
}

// With renewal, "P1M" bought on 10 January and now 5 March, the end steps from 10 February to 10
// March. An end equal to now steps on too, as IsSubscribed needs now before the end.
DateTime SubscriptionInfo::ExpireDate(DateTime now) const {
    if (!HasPeriod()) return DateTime::MaxValue();
    const bool trial = _isFreeTrial && !_freeTrialPeriod.IsEmpty();
    DateTime end = trial ? _freeTrialPeriod.After(_purchaseDate) : _subscriptionPeriod.After(_purchaseDate);
    if (!_isAutoRenewing) return end;
    // Years of monthly renewals are a few hundred steps.
    while (end <= now && end < DateTime::MaxValue()) end = _subscriptionPeriod.After(end);
    return end;
}

}  // namespace eng::sdk
