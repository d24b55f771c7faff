#pragma once

#include "framework/forms/TfEdNuevaDireccion.h"

// "Nueva dirección destino": the new destination address of an incident action. Postcode, town
// and street are required; a pick-up point recipient only where PUDO allows one.
class TfEdNuevaDireccionDestino : public TfEdNuevaDireccion {
    Q_OBJECT

public:
    explicit TfEdNuevaDireccionDestino(QWidget* parent = nullptr) : TfEdNuevaDireccion(Lado::Destino, parent) {}

    QString& CPDes = m_valores.CP;
    QString& PobDes = m_valores.Pob;
    QString& DirDes = m_valores.Dir;
    QString& TipoViaDes = m_valores.TipoVia;
    QString& NumDes = m_valores.Num;
    QString& PisoDes = m_valores.Piso;
    QString& PersonaContactoDes = m_valores.PersonaContacto;
    QString& TelefonoDes = m_valores.Telefono;
    bool& PUDO = m_valores.PUDO;
    QString& DestinatarioPUDO = m_valores.DestinatarioPUDO;

    QLineEdit* const& beCPDes = m_beCP;
    QLineEdit* const& bePobDes = m_bePob;
    QLineEdit* const& beDirDes = m_beDir;
    QLineEdit* const& ceTipoViaDes = m_ceTipoVia;
    QLineEdit* const& ceNumDes = m_ceNum;
    QLineEdit* const& cePisoDes = m_cePiso;
    QLineEdit* const& ceTelefonoDes = m_ceTelefono;
    QLineEdit* const& cePersonaContactoDes = m_cePersonaContacto;
    QLineEdit* const& ceDestinatarioPUDO = m_ceDestinatarioPUDO;
    QLabel* const& lbPudo = m_lbPudo;
};
