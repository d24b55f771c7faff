#pragma once

#include "framework/forms/TfManBase.h"

// "Documentos de digitalización": the digitised documents linked to one pickup (REC_DOC_DIG, the
// table's parameter V_COD_REC set by the opener). A document is added through TfEdRecDocDig or
// deleted, never changed: no Edit, Copy or Print.
class TfManRecDocDig : public TfManBase {
    Q_OBJECT

public:
    explicit TfManRecDocDig(QWidget* parent = nullptr);
    ~TfManRecDocDig() override;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CompruebaPermisos() override;
};
