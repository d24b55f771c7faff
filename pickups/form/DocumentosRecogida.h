#pragma once

#include <QtCore/QString>

#include <optional>

class TfFormBase;

namespace dataset {
class MemTable;
}

// Opens the digitised documents of a pickup (the list TfManRecDocDig, as its folder registers it)
// modally with the opener's menu identity, after pointing the documents table at that pickup: the
// table is closed while its V_COD_REC parameter names another one, then opened on the code. The
// list's modal result, or none for no pickup or while the list is not registered.
std::optional<int> AbreDocumentosRecogida(const TfFormBase& formulario, dataset::MemTable& documentos, const QString& codigo);
