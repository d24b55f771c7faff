#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <array>
#include <cstddef>

// One usual address of a customer as a caller proposes it to the save dialog: the columns of
// tbCliDirHab it fills, in the table's order, then its notice flags by column name.
struct TStructCliDirHab {
    static constexpr std::size_t NumAvisos = 44;
    // The notice flag columns: 14 sender, 12 recipient, 8 pickup sender, 10 pickup recipient.
    static const std::array<QStringView, NumAvisos> CamposAvisos;

    QString V_COD_CLI;
    QString V_COD_AGE;
    QString V_NOM;
    QString V_TLF;
    QString V_CP;
    QString V_POB;
    QString V_DIR;
    QString V_TIPO_VIA;
    QString V_NUM;
    QString V_PISO;
    QString V_OBS;
    bool B_MOD_AGE_CAN = false;
    QString V_COD_AGE_CAN;
    QString V_PERS_CONTACTO;
    QString V_TLF_MOVILES;
    QString V_EMAILS;
    // In the order of CamposAvisos.
    std::array<bool, NumAvisos> Avisos{};

    // A flag by its column; a name not in CamposAvisos is the caller's slip.
    bool Aviso(QStringView campo) const;
    void setAviso(QStringView campo, bool valor);
};
