#pragma once

#include "core/ResponseTable.h"
#include "games/tienlen/TienLenTable.h"

// The Tiến lên miền Nam table: the shared table and its own answers of the match.
class TLMNController : public TableScreen<TLMNController, TienLenTable> {
  public:
    // Its own answers; everything else falls back to the table room's.
    static const ResponseTable<TLMNController>& Answers();

  protected:
    const ResponseFilter& AnswerFilter() const override;
    bool GameAnswer(const std::string& cmd, const platform::net::ParamObject& p) override;

  private:
    friend class CreateInstance<TLMNController>;
    TLMNController() : TableScreen("TLMNController", 1) {}
    void DealAnswer(const platform::net::ParamObject& p) { OnDealCard(p); }
    void TurnAnswer(const platform::net::ParamObject& p) { OnFightTurn(p); }
    void FightAnswer(const platform::net::ParamObject& p) { OnFight(p); }
    void SkipAnswer(const platform::net::ParamObject& p) { OnSkip(p); }
    void NewRoundAnswer(const platform::net::ParamObject& p) { OnNewRound(p); }
    void FightAllCardAnswer(const platform::net::ParamObject& p) { OnFightAllCard(p); }
    void FinishMatchAnswer(const platform::net::ParamObject& p) { OnFinishMatch(p); }
    void FinishSpecialAnswer(const platform::net::ParamObject& p) { OnFinishSpecial(p); }
};
