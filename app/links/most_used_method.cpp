// SPDX-License-Identifier: Apache-2.0
#include "app/links/most_used_method.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/catalogue/global_values.h"

namespace tessera {
namespace {

constexpr std::string_view kPlayPackage = "com.android.vending";
constexpr std::string_view kOldPlayPackage = "com.google.market";
constexpr std::string_view kAmazonPackage = "com.amazon.venezia";
constexpr std::string_view kFacebookPackage = "com.facebook.katana";
// The scheme of links into a desktop's software centre (GNOME Software, KDE Discover).
constexpr std::string_view kAppstreamScheme = "appstream";

// Each outside app we ask about, by the scheme of the deep links it opens.
struct PackageScheme {
  std::string_view package;
  std::string_view scheme;
};
constexpr std::array<PackageScheme, 4> kPackageSchemes = {{
    {kPlayPackage, "market"},
    {kOldPlayPackage, "market"},
    {kAmazonPackage, "amzn"},
    {kFacebookPackage, "fb"},
}};

}  // namespace

MostUsedMethod& MostUsedMethod::install(LinkSettings settings,
                                        const engine::SchemeHandlers* handlers) {
  // A second install destroys the earlier instance, so references to it must not be kept across
  // the call.
  Instance = std::make_unique<MostUsedMethod>(std::move(settings), handlers);
  return *Instance;
}

MostUsedMethod::MostUsedMethod(LinkSettings settings, const engine::SchemeHandlers* handlers)
    : amazonRateUsLink("amzn://apps/android?p="),
      amazonRateUsLinkHttp(settings.amazonSite + "/gp/mas/dl/android?p="),
      playRateUsLink("market://details?id="),
      playRateUsLinkHttp(settings.playSite + "/store/apps/details?id="),
      fb("fb://page/" + settings.facebookPageId),
      facebook(settings.facebookPage),
      appstreamLink("appstream://"),
      settings_(std::move(settings)),
      handlers_(handlers) {}

bool MostUsedMethod::checkPackageAppIsPresent(std::string_view package) const {
  if (!handlers_) return false;
  const auto it = std::find_if(kPackageSchemes.begin(), kPackageSchemes.end(),
                               [&](const PackageScheme& p) { return p.package == package; });
  // A package outside the table ends the search at end(), which must be tested before the scheme
  // is read.
  return it != kPackageSchemes.end() && handlers_->has_handler(it->scheme);
}

std::string MostUsedMethod::getRateUsLink(std::string_view identifier) const {
  const std::string* prefix = nullptr;
  if (GlobalValues::isAmazon) {
    prefix = checkPackageAppIsPresent(kAmazonPackage) ? &amazonRateUsLink : &amazonRateUsLinkHttp;
  } else {
    // "Is the store app installed" on a desktop: is a software centre registered for
    // AppStream links. Asked at each press: one may be installed meanwhile.
    if (handlers_ && handlers_->has_handler(kAppstreamScheme))
      return appstreamLink + std::string(identifier);
    if (!settings_.projectPage.empty()) return settings_.projectPage;
    prefix = &playRateUsLinkHttp;
  }
  return *prefix + std::string(identifier);
}

std::string MostUsedMethod::getlikeUsLink() const {
  return checkPackageAppIsPresent(kFacebookPackage) ? fb : facebook;
}

}  // namespace tessera
