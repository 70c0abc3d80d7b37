#pragma once
#include "engine/storage/EnumNames.h"

namespace Vestrel {

// Consent status; read from texts by name ignoring case (unknown: NotDetermined).
enum class AuthorizationStatus { NotDetermined = 0, Authorized = 1, Denied = 2, Restricted = 3 };
ZS_JSON_ENUM(AuthorizationStatus, {AuthorizationStatus::NotDetermined, "NotDetermined"},
             {AuthorizationStatus::Authorized, "Authorized"}, {AuthorizationStatus::Denied, "Denied"},
             {AuthorizationStatus::Restricted, "Restricted"})

}  // namespace Vestrel
