#pragma once

#include <QtCore/QLatin1StringView>

namespace contract {

// The user-type codes: strTipo of a branch user's login, the session's TipoUsuario, and
// strTipoUsuario of the calls that send it.
namespace UserType {
inline constexpr QLatin1StringView Branch{"1"};
inline constexpr QLatin1StringView RegionalAdmin{"2"}; // administrator of a regional centre
inline constexpr QLatin1StringView Admin{"3"};
inline constexpr QLatin1StringView Customer{"4"};
inline constexpr QLatin1StringView Department{"5"};
} // namespace UserType

// Why Login, LoginCli or LoginDep refused: the number is sent as text in strError. A customer or
// a department is refused with WrongPassword, NotActive or PasswordExpired only.
enum class LoginRefusal {
    WrongPassword = 1,      // no such login, or another password
    NotActive = 2,          // a branch user not active; a customer or department without the application
    NoBranch = 3,           // a branch user without a branch
    NoRegionalCentre = 4,   // a branch user whose branch has no regional centre
    NotAdministrator = 5,   // the administrator mode for a user type other than RegionalAdmin or Admin
    PasswordExpired = 6,    // asked again with a new password
    CodeNeeded = 7,         // asked again with the verification code
    WrongCode = 8,          // the verification code does not match
    NoEmail = 9,            // a code is needed, but the user has no e-mail to receive it
};

} // namespace contract
