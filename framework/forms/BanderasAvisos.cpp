#include "framework/forms/BanderasAvisos.h"

QList<NoticeFlag> noticeFlags(NoticeParty party, std::optional<NoticeChannel> channel)
{
    return noticeFlags(FilasAvisosEnvio, party, channel);
}

QList<NoticeFlag> noticeFlags(CatalogoAvisos catalogo, NoticeParty party, std::optional<NoticeChannel> channel)
{
    QList<NoticeFlag> avisos;
    for (const NoticeFlag& f : catalogo)
        if (f.party == party && (!channel || f.channel == *channel))
            avisos.append(f);
    return avisos;
}
