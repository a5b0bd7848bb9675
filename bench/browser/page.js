// The benchmark page's settings of the program, which the page's security policy lets come from a file only.
Module.canvas = document.getElementById("canvas");
Module.markLineBreaks = BrackenfellLineBreaks.markLineBreaks;
// The whole content is packed with this page, so no file is ever on its way.
Module.contentComing = () => false;
Module.print = (text) => console.log(text);
Module.printErr = (text) => console.warn(text);
