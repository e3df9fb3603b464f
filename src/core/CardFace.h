#pragma once

namespace tavrin {

// The band of a card or label that its text or copy is laid on, in twips from the card's top.
struct CardFace {
    int top = 0;
    int height = 0;
};

// A whole card; a folded (tent) card stands on its halves, folded across its middle, so what it
// carries goes on the lower half, the face that stands the right way up, never across the fold.
// The printed sheet and every picture of a card on screen lay it out alike.
inline CardFace cardFace(int cardHeight, bool tentCard)
{
    const int top = tentCard ? cardHeight / 2 : 0;
    return {top, cardHeight - top};
}

} // namespace tavrin
