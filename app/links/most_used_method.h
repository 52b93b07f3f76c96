// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/services/resources.h"
#include "engine/services/scheme_handlers.h"

namespace tessera {

// The link settings, read from the built-in settings file at start.
struct LinkSettings {
  std::string packageIdentifier;  // the app's own reverse-domain identifier
  std::string playSite;           // web site of the Play store ("https://play.google.com")
  std::string amazonSite;         // web site of the Amazon Appstore
  std::string facebookPage;       // the maker's page on the social network's web site
  std::string facebookPageId;     // its numeric id, for the social app's deep link
  std::string projectPage;        // the project's web page: rating on a desktop, shared text
};

// Builds the store and social addresses: a deep link into the store's or social network's app
// when a program handles its scheme, else the web page.
class MostUsedMethod {
 public:
  // The shared instance; null until install() (the app does it at start).
  static inline std::unique_ptr<MostUsedMethod> Instance;
  static MostUsedMethod& install(LinkSettings settings, const engine::SchemeHandlers* handlers);

  MostUsedMethod(LinkSettings settings, const engine::SchemeHandlers* handlers);

  const LinkSettings& settings() const { return settings_; }
  // Whether the app with this package name is present: here, whether a program handles the
  // scheme of the links that app opens (com.android.vending and com.google.market: "market",
  // com.amazon.venezia: "amzn", com.facebook.katana: "fb"). Any other package, or no handlers,
  // is absent. Asked anew on every call.
  bool checkPackageAppIsPresent(std::string_view package) const;
  // Where the app is rated. A desktop has no Play store: its software centre's page of the
  // app ("appstream://" + identifier) where a program handles that scheme, else the project's
  // web page (the Play web page when that setting is missing). Amazon builds keep the Amazon
  // Appstore's links.
  std::string getRateUsLink(std::string_view identifier) const;
  std::string getlikeUsLink() const;

  const std::string amazonRateUsLink;
  const std::string amazonRateUsLinkHttp;
  const std::string playRateUsLink;
  const std::string playRateUsLinkHttp;
  const std::string fb;
  const std::string facebook;
  const std::string appstreamLink;  // "appstream://", the identifier appended

 private:
  LinkSettings settings_;
  const engine::SchemeHandlers* handlers_;
};

// Reads the link settings file (resource "links.conf": `key = value` lines, `#` comment lines)
// with the keys package_identifier, play_site, amazon_site, facebook_page, facebook_page_id and
// project_page.
// A missing file or key, or a value of the wrong form (an identifier that is not reverse-domain,
// a site or page that is not an http(s) address, a page id that is not a number), leaves that
// setting empty and the reason in `error` (if given; empty when all is well). Sites and the
// project page lose any trailing '/'.
LinkSettings readLinkSettings(const engine::Resources& resources, std::string* error = nullptr);

}  // namespace tessera
