/*
 * Fixes the shared new-address dialog to the origin side and gives the base's values and editors
 * origin names.
 */
#pragma once

#include "framework/forms/TfEdNuevaDireccion.h"

// "Nueva dirección origen": the corrected origin address of a pickup that a pickup action needs.
class TfEdNuevaDireccionOrigen : public TfEdNuevaDireccion {
    Q_OBJECT

public:
    explicit TfEdNuevaDireccionOrigen(QWidget* parent = nullptr) : TfEdNuevaDireccion(Lado::Origen, parent) {}

    // These are references into the base's m_valores, so a caller that fills them before showing
    // the dialog writes the base's own values.
    QString& CPOri = m_valores.CP;
    QString& PobOri = m_valores.Pob;
    QString& DirOri = m_valores.Dir;
    QString& TipoViaOri = m_valores.TipoVia;
    QString& NumOri = m_valores.Num;
    QString& PisoOri = m_valores.Piso;
    QString& TelefonoOri = m_valores.Telefono;

    // A reference to the base's pointer, not a copy, and not reassignable through this name.
    QLineEdit* const& beCPOri = m_beCP;
    QLineEdit* const& bePobOri = m_bePob;
    QLineEdit* const& beDirOri = m_beDir;
    QLineEdit* const& ceTipoViaOri = m_ceTipoVia;
    QLineEdit* const& ceNumOri = m_ceNum;
    QLineEdit* const& cePisoOri = m_cePiso;
    QLineEdit* const& ceTelefonoOri = m_ceTelefono;
};
