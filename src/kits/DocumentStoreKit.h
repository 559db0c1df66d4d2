#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Lifetime.h"
#include "kits/Document.h"

/// The back end's documents, as far as the signed-in user may reach them.
class DocumentStoreKit {
public:
    /// A read that failed says nothing about whether the document exists.
    struct Read {
        bool succeeded = false;
        std::optional<Json> fields;
    };
    using Snapshot = std::vector<Document>;

    virtual ~DocumentStoreKit() = default;

    /// Whether reads may be answered from a cache on the device, in a store that has one.
    virtual void SetPersistenceEnabled(bool /*enabled*/) {}

    virtual void Get(std::string path, Callback<const Read&> done) = 0;
    /// Gives nothing on failure.
    virtual void Query(DocumentQuery query, Callback<const std::optional<Snapshot>&> done) = 0;
    /// Gives the query's result once it can be read and after each change, for as long as the callback's owner lives.
    virtual void Listen(DocumentQuery query, Callback<const Snapshot&> onSnapshot) = 0;

    /// Replaces the whole document.
    virtual void Set(std::string path, Json fields, Callback<bool> done) = 0;
    virtual void Delete(std::string path, Callback<bool> done) = 0;
};
