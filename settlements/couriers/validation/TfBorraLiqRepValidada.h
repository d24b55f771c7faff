#pragma once

#include "framework/forms/TfFormBase.h"

#include <QtCore/QString>

// "Deshacer validación de liquidación de repartidores": the validated settlements of the branch in a
// range of days, the marked ones deleted unless something was invoiced from them.
class TfBorraLiqRepValidada : public TfFormBase {
    Q_OBJECT

public:
    static constexpr auto Clase = u"TfBorraLiqRepValidada";

    explicit TfBorraLiqRepValidada(QWidget* parent = nullptr);
    ~TfBorraLiqRepValidada() override;

protected:
    void FormCreate() override;
    void FormShow() override;
};

// Opens the undo window modally with the opener's menu name and caption; it has no OK outcome, so
// the opener does not refilter after it.
void AbreBorraLiqRepValidada(QWidget* padre, const QString& nomMenu, const QString& captionMenu);
