// Unicode's rules of line breaking for the game's text layout, from the npm package that implements them.
import LineBreaker from "linebreak";

// Marks after which of the letters `codes` a line must (1) or may (2) end; a text's last letter must.
export function markLineBreaks(codes, marks) {
    let text = "";
    // The letter that each of the text's UTF-16 units belongs to.
    const letterOfUnit = [];
    codes.forEach((code, letter) => {
        const char = String.fromCodePoint(code);
        text += char;
        for (let unit = 0; unit < char.length; ++unit) letterOfUnit.push(letter);
    });
    marks.fill(0);
    const breaker = new LineBreaker(text);
    for (let found = breaker.nextBreak(); found; found = breaker.nextBreak()) {
        if (found.position > 0) marks[letterOfUnit[found.position - 1]] = found.required ? 1 : 2;
    }
    if (codes.length > 0) marks[codes.length - 1] = 1;
}
