#pragma once

#include "framework/forms/TStructCliDirHab.h"
#include "framework/forms/TfEdBase.h"

namespace widgets {
class TextEdit;
}

// "Grabar dirección habitual": a new row of tbCliDirHab filled from the address its caller
// proposes (Estructura), completed by the user (code, reference) and stored on OK; Cancel leaves
// nothing behind.
class TfGrabaCliDirHab : public TfEdBase {
    Q_OBJECT

public:
    explicit TfGrabaCliDirHab(QWidget* parent = nullptr);
    ~TfGrabaCliDirHab() override;

    const TStructCliDirHab& Estructura() const { return m_estructura; }
    void setEstructura(const TStructCliDirHab& estructura) { m_estructura = estructura; }

    widgets::TextEdit* cdbeRef = nullptr;
    widgets::TextEdit* cdbeNom = nullptr;
    widgets::TextEdit* cdbeDir = nullptr;
    widgets::TextEdit* cdbePob = nullptr;
    widgets::TextEdit* cdbeCP = nullptr;
    widgets::TextEdit* cdbeTlf = nullptr;

protected:
    void FormShow() override;

private:
    // Appends the row and writes the proposed address into it.
    void AnadeDireccion();

    TStructCliDirHab m_estructura;
};
