#pragma once

#include "pollenbrook_services/json/Wire.h"

namespace pollenbrook {

struct StorageObjectIdentifier {
    Text Collection, Key, Version, UserId;
    PBS_FIELDS(Collection, Key, Version, UserId)
};

struct StorageObjectUpdate {
    Text Collection, Key, Value, Version;
    int PermissionRead = 0, PermissionWrite = 0;
    PBS_FIELDS(Collection, Key, Value, Version, PermissionRead, PermissionWrite)
};

struct StorageObject {
    Text Collection, Key, UserId, Version, CreateTime;
    int PermissionRead = 0, PermissionWrite = 0;
    Text UpdateTime, Value;
    PBS_FIELDS(Collection, Key, UserId, Version, CreateTime, PermissionRead, PermissionWrite, UpdateTime, Value)
};

struct StorageObjectCollection {
    Text Cursor;
    List<StorageObject> Objects;
    PBS_FIELDS(Cursor, Objects)
};

struct StorageObjectAcknowledgement {
    Text Collection, Key, UserId, Version;
    PBS_FIELDS(Collection, Key, UserId, Version)
};

struct StorageObjectUpdateAcknowledgements {
    List<StorageObjectAcknowledgement> Acknowledgements;
    PBS_FIELDS({"acks", Acknowledgements})
};

struct StorageKeysAmount {
    int Amount = 0;
    PBS_FIELDS(Amount)
};

/// One key of the player, without its value.
struct StorageDeclaration {
    Text Collection, Key;
    DateTime CreateTime, UpdateTime;
    PBS_FIELDS(Collection, Key, CreateTime, UpdateTime)
};

struct StorageDeclarationCollection {
    Text Cursor;
    List<StorageDeclaration> Declarations;
    PBS_FIELDS(Cursor, {"objects", Declarations})
};

}  // namespace pollenbrook
