#pragma once

/// The packages offered for a limited time after something happened in play: the first costume of a grade, a costume
/// during the dated sale, or the no-ads discount from its stage on.
namespace ProjectUtility {

/// Starts the limited package when its trigger holds (`epicIdx` the costume that earned it, -1 for none), and then
/// offers the first limited package that runs.
void CheckLimitPackage(int packageIdx, int epicIdx, int logPlace);
/// Shows the page of the first limited package that runs, now or once the screen is free; once a day each.
void CheckLimitPackageOpen();
/// As an offer page closes: the HUD's package buttons show, and for a player who has bought no package yet the offer
/// flies there first when `flies`.
void ShowPackageAreaAfterOffer(int packageIdx, bool flies = true);

}  // namespace ProjectUtility
